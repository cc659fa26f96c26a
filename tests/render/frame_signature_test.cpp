#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/frame_signature.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/particle_burst.h"
#include "platform/render/trail.h"

namespace {

using tp::Color;

// A small scene: a camera, a light, a box in view and one behind the camera, a
// trail and a particle burst that stand still, and an overlay with a panel and a text.
struct Scene {
  Scene() {
    tp::SceneObject& cam = world.create("Camera");
    camera = &cam.add<tp::Camera>();
    cam.setPosition({0, 3, -8});
    cam.lookAt({0, 0, 0});
    light = &world.create("Sun").add<tp::Light>();
    box = &world.create("Box");
    renderer = &box->add<tp::MeshRenderer>(tp::meshes::roundedBox(), tp::makeMaterial(Color(0.9f, 0.3f, 0.3f)));
    hidden = &world.create("Behind");
    hidden->setPosition({0, 3, -30});
    hidden->add<tp::MeshRenderer>(tp::meshes::roundedBox(), tp::makeMaterial(Color::white()));
    trail = &world.create("Trail").add<tp::Trail>();
    burst = &world.create("Burst").add<tp::ParticleBurst>();
    burst->stop();  // it played as it was added
    texture = std::make_shared<tp::Texture>(4, 4);
    quad = {.rect = {10, 10, 200, 100}, .color = Color::white(), .texture = texture, .cornerRadius = 20};
    text = {.text = "Paused", .rect = {10, 10, 200, 100}, .size = 40};
    world.frame();
  }
  std::uint64_t signature() {
    tp::SceneView view = tp::SceneView::gather(world);
    overlay.clear();
    overlay.addQuad(quad);
    overlay.addText(text);
    return tp::frameSignature({view, backdrop, overlay, width, 960, Color::white(), world.time()});
  }

  tp::World world;
  tp::Camera* camera;
  tp::Light* light;
  tp::SceneObject* box;
  tp::SceneObject* hidden;
  tp::MeshRenderer* renderer;
  tp::Trail* trail;
  tp::ParticleBurst* burst;
  tp::TexturePtr texture;
  tp::OverlayQuad quad;
  tp::OverlayText text;
  tp::Overlay overlay, backdrop;
  int width = 540;
};

struct Change {
  const char* name;
  std::function<void(Scene&)> apply;
  bool shows;  // whether the picture changes
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class FrameSignature : public ::testing::TestWithParam<Change> {};

TEST_P(FrameSignature, ChangesWithWhatTheFrameShowsAndOnlyWithThat) {
  Scene scene;
  const std::uint64_t before = scene.signature();
  EXPECT_EQ(scene.signature(), before) << "the same frame twice";
  GetParam().apply(scene);
  if (GetParam().shows)
    EXPECT_NE(scene.signature(), before);
  else
    EXPECT_EQ(scene.signature(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameSignature,
    ::testing::Values(
        Change{"TimeGoesOnWithNothingMoving", [](Scene& s) { s.world.runFrames(30); }, false},
        Change{"AnObjectOutOfViewMoves", [](Scene& s) { s.hidden->setPosition({1, 3, -30}); }, false},
        Change{"ATrailAtRestWithOnePoint", [](Scene& s) { s.world.runFrames(30); }, false},
        Change{"AnObjectMoves", [](Scene& s) { s.box->setPosition({0.01f, 0, 0}); }, true},
        Change{"AnObjectTurns", [](Scene& s) { s.box->setEulerAngles({0, 1, 0}); }, true},
        Change{"AnObjectHides", [](Scene& s) { s.box->setActive(false); }, true},
        Change{"AMaterialIsRecoloured", [](Scene& s) { s.renderer->material().color = Color(0.2f, 0.3f, 0.9f); }, true},
        Change{"AMaterialGetsATexture", [](Scene& s) { s.renderer->material().mainTexture = s.texture; }, true},
        Change{"AMeshIsRebuilt", [](Scene& s) { s.renderer->mesh = tp::meshes::roundedBox(); }, true},
        Change{"TheCameraTurns", [](Scene& s) { s.camera->object().setEulerAngles({10, 1, 0}); }, true},
        Change{"TheCameraZooms", [](Scene& s) { s.camera->fieldOfView = 50; }, true},
        Change{"TheBackgroundChanges", [](Scene& s) { s.camera->backgroundColor = Color(0, 0, 0); }, true},
        Change{"TheLightDims", [](Scene& s) { s.light->intensity = 0.5f; }, true},
        Change{"TheScreenIsResized", [](Scene& s) { s.width = 600; }, true},
        Change{"AnOverlayTextChanges", [](Scene& s) { s.text.text = "Paused."; }, true},
        Change{"AnOverlayPanelFades", [](Scene& s) { s.quad.color.a = 0.9f; }, true},
        Change{"APanelsTextureIsRepainted", [](Scene& s) { s.texture->setPixel(0, 0, Color(0, 0, 0)), s.texture->apply(); }, true},
        Change{"APanelShowsAnotherTextureOfTheSameVersion",
               [](Scene& s) { s.quad.texture = std::make_shared<tp::Texture>(*s.texture); s.quad.texture->fill(Color(0, 0, 0)); }, true},
        Change{"ABackdropIsAdded", [](Scene& s) { s.backdrop.addQuad(s.quad); }, true},
        Change{"ATrailDrawsARibbonAsItsObjectMoves",
               [](Scene& s) {
                 s.trail->object().setPosition({1, 0, 0});
                 s.world.frame();
               },
               true},
        Change{"ParticlesFlyAsTimeGoesOn",
               [](Scene& s) {
                 s.burst->play();
                 s.signature();
                 s.world.frame();
               },
               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameSignatureStill, PlayingParticlesStandStillWhenTimeStops) {
  Scene s;
  s.burst->play();
  s.world.setTimeScale(0);
  s.world.frame();
  const std::uint64_t stopped = s.signature();
  s.world.runFrames(10);
  EXPECT_EQ(s.signature(), stopped) << "a paused burst shows the same picture";
}

}  // namespace
