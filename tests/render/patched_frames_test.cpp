// A frame where little changed draws only the changed part of the 3-D picture over the
// kept one: after each kind of change, that picture must be the one a whole redraw gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/particle_burst.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/trail.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

using testing_support::readFile;
using tp::Color;

// Holds the world and the folder for the pictures. Both are made anew for each test, so no kept
// picture carries over from one to the next.
class PatchedFrames : public ::testing::Test {
 protected:
  // The screen size is static and outlives the world, so it is put back for the tests that follow.
  ~PatchedFrames() override { tp::Screen::setSize(tp::Screen::kDefaultWidth, tp::Screen::kDefaultHeight); }

  // Makes a box in the fixture's world; the reference stays owned by the world. With a unit box
  // mesh, the scale is the box's size, so the callers here rest one on the ground by giving a y of
  // half its y scale, such as 1 for the pole of height 2.
  tp::SceneObject& box(const char* name, tp::Vec3 at, tp::Vec3 scale, Color color) {
    tp::SceneObject& o = world.create(name);
    o.setPosition(at);
    o.setLocalScale(scale);
    // Each box gets its own material, so that a step can recolour or fade one without touching the
    // others.
    o.add<tp::MeshRenderer>(tp::meshes::roundedBox(), tp::makeMaterial(color));
    return o;
  }

  // Declared before the world and so destroyed after it: the folder outlasts the renderer that was
  // given a path in it.
  testing_support::TempDir dir;
  tp::World world;
};

class PatchedFramesOnEachSetting : public PatchedFrames, public ::testing::WithParamInterface<tp::RenderQuality> {};

TEST_P(PatchedFramesOnEachSetting, DrawTheSamePictureAsAWholeRedraw) {
  // Multisampling is off because a multisampled target cannot keep its picture, and without a kept
  // picture there is nothing to patch.
  auto& renderer = world.addSystem<tp::Renderer>(tp::RendererOptions{
      .headless = true, .screenshotPath = dir.file("unused.png"), .msaaSamples = 0, .quality = GetParam()});
  if (!renderer.hasGpu()) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  tp::SceneObject& cam = world.create("Camera");
  cam.add<tp::Camera>().clear = tp::CameraClear::Gradient;
  // Far enough that the darkening a box casts around it (a few units wide) is a small
  // part of the screen.
  cam.setPosition({0, 13, -17});
  cam.lookAt({0, 0, 0});
  // A low sun: long shadows that fall well away from what casts them.
  tp::SceneObject& sun = world.create("Sun");
  sun.add<tp::Light>();
  sun.setEulerAngles({35, 40, 0});
  world.create("Ground").add<tp::MeshRenderer>(tp::meshes::plane({12, 12}), tp::makeMaterial(Color::hex(0xf3ede4)));
  tp::SceneObject& pole = box("Pole", {-1.5f, 1, 0}, {0.4f, 2, 0.4f}, Color::hex(0xa9d6f5));
  tp::SceneObject& cube = box("Cube", {1.5f, 0.5f, 1}, {1, 1, 1}, Color::hex(0xf7a8c4));
  tp::SceneObject& slab = box("Slab", {0, 0.25f, 2}, {2, 0.5f, 1}, Color::hex(0xfbe7a1));
  box("Far", {3.5f, 0.5f, 3.5f}, {1, 1, 1}, Color::hex(0xc9b8f5));
  tp::SceneObject& sparks = world.create("Sparks");
  sparks.setPosition({0.5f, 1, -1});
  auto& burst = sparks.add<tp::ParticleBurst>();
  burst.stop();  // played on being made; it plays again below
  tp::SceneObject& streak = world.create("Streak");
  auto& trail = streak.add<tp::Trail>();
  trail.emitting = false;
  // Set by the step that adds a box and read by the step that destroys it, so those two must stay
  // in this order.
  tp::SceneObject* added = nullptr;

  // One change to the scene and what it should cost. The steps build on each other: each starts
  // from the scene and the kept picture that the one before left.
  struct Step {
    const char* what;
    std::function<void()> change;
    bool patched = true;  // false: the change redraws the whole frame
    // Frames run after the change. Particles need many more, so that the burst can end and the
    // places it covered are redrawn without it.
    int frames = 3;
  };
  const Step steps[] = {
      {"a tall box moves: its shadow with it", [&] { pole.setPosition({-1.3f, 1, 0.2f}); }},
      {"a box turns", [&] { cube.setEulerAngles({0, 25, 0}); }},
      {"a box is recoloured", [&] { slab.get<tp::MeshRenderer>()->material().color = Color::hex(0x9fe3c9); }},
      {"a box fades and stops casting", [&] { cube.get<tp::MeshRenderer>()->material().color.a = 0.3f; }},
      {"a box appears", [&] { added = &box("Added", {-0.5f, 0.4f, -1.5f}, {0.8f, 0.8f, 0.8f}, Color::hex(0xffc8a8)); }},
      {"a box goes", [&] { world.destroy(*added); }},
      {"the sun goes overhead", [&] { sun.setEulerAngles({89, 0, 0}); }, false},
      {"a low box moves under it: the darkening beside it moves too", [&] { slab.setPosition({0.4f, 0.25f, 2}); }},
      {"particles fly", [&] { burst.play(); }},
      {"and die out", [] {}, true, 60},
      {"a trail is laid",
       [&] {
         trail.emitting = true;
         // Six positions from x = -2 to 0.5, with a frame after each so that the trail follows the
         // movement. These frames run inside the change, before the step's count is read.
         for (int i = 0; i < 6; ++i) {
           streak.setPosition({-2 + 0.5f * static_cast<float>(i), 0.5f, -2});
           world.frame();
         }
       }},
      {"and cleared at once", [&] { trail.clear(), trail.emitting = false; }},
  };
  // Gives the first step a finished picture to patch; the very first frame has none to build on.
  for (int i = 0; i < 3; ++i) world.frame();
  int index = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // Read after the change, so that only the frames below count and not those a change runs by
    // itself.
    const long long patchedBefore = renderer.stats().scenesPatched;
    for (int i = 0; i < step.frames; ++i) world.frame();
    // A patched step needs at least one patched frame, not one for each frame. The step that turns
    // the sun must have none at all.
    EXPECT_EQ(renderer.stats().scenesPatched > patchedBefore, step.patched);
    // The kept picture as the patches left it (no overlay), then drawn whole.
    const std::string patched = dir.file("patched" + std::to_string(index) + ".png");
    const std::string whole = dir.file("whole" + std::to_string(index) + ".png");
    ++index;
    renderer.draw();
    ASSERT_TRUE(renderer.writeScreenshot(patched));
    // Drops the kept picture, so the next draw starts from nothing. The patched picture has to be
    // written before this, as the whole redraw replaces it.
    renderer.invalidate();
    renderer.draw();
    ASSERT_TRUE(renderer.writeScreenshot(whole));
    // The files must match byte for byte. Comparing inside EXPECT_TRUE keeps a failure from
    // printing two whole PNG files; the message names them instead.
    EXPECT_TRUE(readFile(patched) == readFile(whole)) << "compare " << patched << " with " << whole;
  }
}

// High draws the darkening around things (it reaches further than their shadows), low
// leaves it out.
INSTANTIATE_TEST_SUITE_P(Settings, PatchedFramesOnEachSetting,
                         ::testing::Values(tp::RenderQuality::High, tp::RenderQuality::Low),
                         [](const auto& info) { return info.param == tp::RenderQuality::High ? "High" : "Low"; });

// Counts patches exactly: moving an object under a still camera patches, moving the camera does
// not, and with patching switched off the object's movement no longer does either.
TEST_F(PatchedFrames, AMovingCameraDrawsWholeFrames) {
  auto& renderer = world.addSystem<tp::Renderer>(
      tp::RendererOptions{.headless = true, .screenshotPath = dir.file("unused.png"), .msaaSamples = 0});
  if (!renderer.hasGpu()) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  tp::SceneObject& cam = world.create("Camera");
  cam.add<tp::Camera>();
  cam.setPosition({0, 4, -8});
  cam.lookAt({0, 0, 0});
  world.create("Ground").add<tp::MeshRenderer>(tp::meshes::plane({12, 12}), tp::makeMaterial(Color::hex(0xf3ede4)));
  tp::SceneObject& cube = box("Cube", {0, 0.5f, 0}, {1, 1, 1}, Color::hex(0xf7a8c4));
  // This first frame is drawn whole and leaves the picture that the next five patch.
  world.frame();
  // The cube goes from x = 0.1 to 0.5 and is never where it was in the frame before, so each of
  // the five frames has something to patch.
  for (int i = 1; i <= 5; ++i) {
    cube.setPosition({0.1f * static_cast<float>(i), 0.5f, 0});
    world.frame();
  }
  const long long patched = renderer.stats().scenesPatched;
  EXPECT_EQ(patched, 5);
  for (int i = 0; i < 5; ++i) {
    // Two degrees shift the view of everything, so no part of the kept picture can be reused.
    cam.rotateAround({0, 0, 0}, tp::Vec3::up(), 2);
    world.frame();
  }
  EXPECT_EQ(renderer.stats().scenesPatched, patched);
  renderer.setPatchScenes(false);
  // The same kind of movement that was patched above, now to the other side; the count must stay
  // at 5.
  for (int i = 1; i <= 5; ++i) {
    cube.setPosition({-0.1f * static_cast<float>(i), 0.5f, 0});
    world.frame();
  }
  EXPECT_EQ(renderer.stats().scenesPatched, patched) << "patching was turned off";
}

}  // namespace
