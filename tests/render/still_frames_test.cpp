#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "support/temp_dir.h"

namespace {

using tp::Color;

class StillFrames : public ::testing::Test {
 protected:
  ~StillFrames() override { tp::Screen::setSize(tp::Screen::kDefaultWidth, tp::Screen::kDefaultHeight); }
  testing_support::TempDir dir;
  tp::World world;
};

TEST_F(StillFrames, AreDrawnOnceAndTheLastPictureStaysForTheScreenshot) {
  auto& renderer = world.addSystem<tp::Renderer>(
      tp::RendererOptions{.headless = true, .screenshotPath = dir.file("a.png")});
  if (!renderer.hasGpu()) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  tp::SceneObject& cam = world.create("Camera");
  cam.add<tp::Camera>();
  cam.setPosition({0, 2, -6});
  cam.lookAt({0, 0, 0});
  tp::SceneObject& box = world.create("Box");
  auto& look = box.add<tp::MeshRenderer>(tp::meshes::roundedBox(), tp::makeMaterial(Color(0.9f, 0.2f, 0.2f)));
  auto panel = [&] { renderer.overlay().addQuad({.rect = {0, 0, 100, 100}, .color = Color(0.1f, 0.2f, 0.9f)}); };

  struct Step {
    const char* what;
    std::function<void()> change;
    long long drawn;      // frames drawn after the step's ten frames
    long long unchanged;  // frames left undrawn so far
  };
  const Step steps[] = {
      {"a still scene draws its first frame only", [] {}, 1, 9},
      {"a moved box draws once more", [&] { box.setPosition({0.2f, 0, 0}); }, 2, 18},
      {"a recoloured box too", [&] { look.material().color = Color(0.2f, 0.9f, 0.2f); }, 3, 27},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    for (int i = 0; i < 10; ++i) {
      panel();
      world.frame();
    }
    EXPECT_EQ(renderer.stats().framesDrawn, step.drawn);
    EXPECT_EQ(renderer.stats().framesUnchanged, step.unchanged);
  }
  // The overlay is given anew each frame; a frame without it is another picture.
  world.frame();
  EXPECT_EQ(renderer.stats().framesDrawn, 4);
  panel();
  world.frame();
  panel();
  world.frame();
  EXPECT_EQ(renderer.stats().framesDrawn, 5);
  ASSERT_TRUE(renderer.writeScreenshot(dir.file("a.png")));
}

}  // namespace
