/*
 * Checks which mesh renderers count as seen after a frame, with no picture drawn. The fixture sets
 * up a renderer and a camera at the origin looking along +z; tests place cubes, run a frame and
 * read wasVisible. That answer belongs to the last frame, so most changes to the scene show only
 * after another one has run.
 */
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace {

using tp::Vec3;

// A headless renderer without a screenshot draws nothing, so these run without a GPU.
class Visibility : public ::testing::Test {
 protected:
  // The renderer lives in the world, so the world must be declared, and so built, before this
  // reference.
  Visibility() : renderer(world.addSystem<tp::Renderer>(tp::RendererOptions{.headless = true})) {
    tp::SceneObject& c = world.create("Camera");
    c.add<tp::Camera>().farClip = 100;
    camera = &c;
  }
  ~Visibility() override { tp::Screen::setSize(tp::Screen::kDefaultWidth, tp::Screen::kDefaultHeight); }
  tp::MeshRenderer& cube(Vec3 at) {
    tp::SceneObject& o = world.create("Cube");
    o.setPosition(at);
    return o.add<tp::MeshRenderer>(mesh, tp::makeMaterial(tp::Color::white()));
  }
  tp::World world;
  tp::Renderer& renderer;
  tp::SceneObject* camera;
  tp::MeshPtr mesh = tp::meshes::roundedBox();
};

TEST_F(Visibility, FollowsTheViewVolume) {
  EXPECT_FALSE(renderer.hasGpu());
  struct Case {
    const char* what;
    Vec3 at;
    bool visible;
  };
  // At distance 10 the view reaches 10 * tan(30) * 540 / 960, about 3.25, to the left. The
  // straddling cube has its centre 0.4 beyond that, and as it reaches 0.5 to each side, its right
  // edge is still in view.
  const Case cases[] = {
      {"ahead", {0, 0, 10}, true},
      {"behind", {0, 0, -10}, false},
      {"off to the side", {40, 0, 10}, false},
      {"above the view", {0, 30, 10}, false},
      {"beyond the far plane", {0, 0, 140}, false},
      {"straddling the left edge", {-10 * std::tan(30 * tp::kDegToRad) * 540.0f / 960.0f - 0.4f, 0, 10}, true},
      {"just past the near plane", {0, 0, 0.6f}, true},
  };
  // All cubes are placed first, so that one frame judges them together.
  std::vector<tp::MeshRenderer*> renderers;
  for (const Case& c : cases) renderers.push_back(&cube(c.at));
  for (tp::MeshRenderer* r : renderers) EXPECT_FALSE(r->wasVisible()) << "nothing is seen before a frame is drawn";
  world.runFrames(1);
  for (std::size_t i = 0; i < renderers.size(); ++i)
    EXPECT_EQ(renderers[i]->wasVisible(), cases[i].visible) << cases[i].what;
}

TEST_F(Visibility, ChangesWithTheCameraAndTheObject) {
  tp::MeshRenderer& r = cube({0, 0, 10});
  world.runFrames(1);
  ASSERT_TRUE(r.wasVisible());

  // A half turn puts the cube behind the camera.
  camera->setEulerAngles({0, 180, 0});  // turned away
  world.runFrames(1);
  EXPECT_FALSE(r.wasVisible());

  camera->setEulerAngles({0, 0, 0});
  world.runFrames(1);
  EXPECT_TRUE(r.wasVisible());

  r.setEnabled(false);
  world.runFrames(1);
  EXPECT_FALSE(r.wasVisible());
  r.setEnabled(true);

  r.object().setActive(false);
  // Switching the object off clears the answer at once; no frame is run in between.
  EXPECT_FALSE(r.wasVisible());
  r.object().setActive(true);
  world.runFrames(1);
  EXPECT_TRUE(r.wasVisible());

  camera->setActive(false);  // no camera: nothing is drawn
  world.runFrames(1);
  EXPECT_FALSE(r.wasVisible());
}

TEST_F(Visibility, UsesTheWorldBoundsOfScaledChildren) {
  tp::SceneObject& parent = world.create("Parent");
  parent.setPosition({30, 0, 10});  // out of view...
  tp::SceneObject& child = world.create("Child", &parent);
  tp::MeshRenderer& r = child.add<tp::MeshRenderer>(mesh, tp::makeMaterial(tp::Color::white()));
  world.runFrames(1);
  EXPECT_FALSE(r.wasVisible());
  // The child is a unit cube, so it now spans x from 0 to 60 around its centre at 30 and reaches
  // the middle of the view. Only its parent was changed, so the bounds must follow the parent's
  // scale.
  parent.setLocalScale({60, 1, 1});  // ...until it is stretched into it
  world.runFrames(1);
  EXPECT_TRUE(r.wasVisible());
  tp::Bounds b = r.bounds();
  // Extents are half sizes: 60 / 2 = 30.
  EXPECT_NEAR(b.extents.x, 30, 1e-3f);
  EXPECT_NEAR(b.center.x, 30, 1e-3f);
}

}  // namespace
