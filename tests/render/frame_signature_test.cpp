/*
 * Takes the signature of a small scene, makes one change, takes it again and checks which of its
 * two parts, scene or overlay, has become different. Scene owns the world and the overlay pieces,
 * and signature() gathers them afresh on each call, so a change made through Scene's members shows
 * up in the next one. The parameter list pairs each change with the part that must differ, or with
 * neither. A separate test covers a burst held still by a stopped clock.
 */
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
  // The order counts for the camera and the last frame: the camera is placed before it is aimed,
  // and the frame runs when everything has been added.
  Scene() {
    tp::SceneObject& cam = world.create("Camera");
    camera = &cam.add<tp::Camera>();
    cam.setPosition({0, 3, -8});
    cam.lookAt({0, 0, 0});
    light = &world.create("Sun").add<tp::Light>();
    box = &world.create("Box");
    renderer = &box->add<tp::MeshRenderer>(tp::meshes::roundedBox(), tp::makeMaterial(Color(0.9f, 0.3f, 0.3f)));
    hidden = &world.create("Behind");
    // The camera stands at z = -8 and looks towards the origin, so a box at -30 is 22 units behind
    // it.
    hidden->setPosition({0, 3, -30});
    hidden->add<tp::MeshRenderer>(tp::meshes::roundedBox(), tp::makeMaterial(Color::white()));
    trail = &world.create("Trail").add<tp::Trail>();
    burst = &world.create("Burst").add<tp::ParticleBurst>();
    burst->stop();  // it played as it was added
    // The quad shares this texture, so repainting it through Scene's pointer also reaches the
    // panel.
    texture = std::make_shared<tp::Texture>(4, 4);
    quad = {.rect = {10, 10, 200, 100}, .color = Color::white(), .texture = texture, .cornerRadius = 20};
    text = {.text = "Paused", .rect = {10, 10, 200, 100}, .size = 40};
    // The trail lays its first point in this frame. Without it the point would come after the
    // first signature, and a case that expects no change could see one.
    world.frame();
  }
  tp::FrameSignature signature() {
    tp::SceneView view = tp::SceneView::gather(world);
    // The overlay is filled again from quad and text on each call, so it must be emptied first or
    // the second signature would hold two of each. The backdrop is not emptied, which keeps a quad
    // that a change put there.
    overlay.clear();
    overlay.addQuad(quad);
    overlay.addText(text);
    // World time is passed in, but it may count only through what it moves: after 30 frames with
    // nothing moving the signature must be the same.
    return tp::frameSignature({view, backdrop, overlay, width, 960, Color::white(), world.time()});
  }

  // The raw pointers below point into this world, which owns the objects and components, so they
  // are good only as long as this Scene is. The constructor sets each of them.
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

enum class Shows { Same, Scene, Overlay };  // which part of the picture changes

// apply runs on a new Scene between the two signatures, so cases can't affect one another.
struct Change {
  const char* name;
  std::function<void(Scene&)> apply;
  Shows shows;
};

// GoogleTest finds this by argument type, so it must stay in Change's namespace. It makes failures
// show the case's name instead of the raw bytes of the struct.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class FrameSignature : public ::testing::TestWithParam<Change> {};

TEST_P(FrameSignature, ChangesWithWhatTheFrameShowsAndOnlyWithThat) {
  Scene scene;
  const tp::FrameSignature before = scene.signature();
  // Taking a signature must not alter the next one, or the comparison after the change would prove
  // nothing.
  EXPECT_EQ(scene.signature(), before) << "the same frame twice";
  GetParam().apply(scene);
  const tp::FrameSignature after = scene.signature();
  // Comparing two truth values makes the test fail both when an expected difference is absent and
  // when an unexpected one appears. For Shows::Same both sides are false in both checks.
  EXPECT_EQ(after.scene != before.scene, GetParam().shows == Shows::Scene);
  EXPECT_EQ(after.overlay != before.overlay, GetParam().shows == Shows::Overlay);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameSignature,
    ::testing::Values(
        Change{"TimeGoesOnWithNothingMoving", [](Scene& s) { s.world.runFrames(30); }, Shows::Same},
        Change{"AnObjectOutOfViewMoves", [](Scene& s) { s.hidden->setPosition({1, 3, -30}); }, Shows::Same},
        Change{"ATrailAtRestWithOnePoint", [](Scene& s) { s.world.runFrames(30); }, Shows::Same},
        Change{"AnObjectMoves", [](Scene& s) { s.box->setPosition({0.01f, 0, 0}); }, Shows::Scene},
        Change{"AnObjectTurns", [](Scene& s) { s.box->setEulerAngles({0, 1, 0}); }, Shows::Scene},
        Change{"AnObjectHides", [](Scene& s) { s.box->setActive(false); }, Shows::Scene},
        Change{"AMaterialIsRecoloured", [](Scene& s) { s.renderer->material().color = Color(0.2f, 0.3f, 0.9f); }, Shows::Scene},
        Change{"AMaterialGetsATexture", [](Scene& s) { s.renderer->material().mainTexture = s.texture; }, Shows::Scene},
        Change{"AMeshIsRebuilt", [](Scene& s) { s.renderer->mesh = tp::meshes::roundedBox(); }, Shows::Scene},
        Change{"TheCameraTurns", [](Scene& s) { s.camera->object().setEulerAngles({10, 1, 0}); }, Shows::Scene},
        Change{"TheCameraZooms", [](Scene& s) { s.camera->fieldOfView = 50; }, Shows::Scene},
        Change{"TheBackgroundChanges", [](Scene& s) { s.camera->backgroundColor = Color(0, 0, 0); }, Shows::Scene},
        Change{"TheLightDims", [](Scene& s) { s.light->intensity = 0.5f; }, Shows::Scene},
        Change{"TheScreenIsResized", [](Scene& s) { s.width = 600; }, Shows::Scene},
        Change{"AnOverlayTextChanges", [](Scene& s) { s.text.text = "Paused."; }, Shows::Overlay},
        Change{"AnOverlayPanelFades", [](Scene& s) { s.quad.color.a = 0.9f; }, Shows::Overlay},
        Change{"APanelsTextureIsRepainted", [](Scene& s) { s.texture->setPixel(0, 0, Color(0, 0, 0)), s.texture->apply(); }, Shows::Overlay},
        Change{"APanelShowsAnotherTextureOfTheSameVersion",
               [](Scene& s) { s.quad.texture = std::make_shared<tp::Texture>(*s.texture); s.quad.texture->fill(Color(0, 0, 0)); }, Shows::Overlay},
        // The backdrop is drawn under the scene, so it is part of it.
        Change{"ABackdropIsAdded", [](Scene& s) { s.backdrop.addQuad(s.quad); }, Shows::Scene},
        Change{"ATrailDrawsARibbonAsItsObjectMoves",
               [](Scene& s) {
                 s.trail->object().setPosition({1, 0, 0});
                 // Moving the object is not enough: the trail adds its second point when a frame
                 // runs, and a ribbon needs two points.
                 s.world.frame();
               },
               Shows::Scene},
        Change{"ParticlesFlyAsTimeGoesOn",
               [](Scene& s) {
                 // The constructor stopped the burst, so it has to be started here before a frame
                 // can move its particles.
                 s.burst->play();
                 s.signature();
                 s.world.frame();
               },
               Shows::Scene}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameSignatureStill, PlayingParticlesStandStillWhenTimeStops) {
  Scene s;
  s.burst->play();
  s.world.setTimeScale(0);
  // This frame runs with the clock already stopped, so the first signature is of a burst that is
  // playing but held still. The ten frames after it must add nothing.
  s.world.frame();
  const tp::FrameSignature stopped = s.signature();
  s.world.runFrames(10);
  EXPECT_EQ(s.signature(), stopped) << "a paused burst shows the same picture";
}

}  // namespace
