/*
 * Checks that a frame equal to the one before is not drawn again, and that a frame where only the
 * overlay changed reuses the kept picture of the scene. The first test follows the renderer's
 * counters through a row of small changes. The second draws the same final frame in two ways, over
 * a kept scene and whole, and compares the files. The overlay has to be given again before each
 * frame, so leaving it out is itself a change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

using testing_support::readFile;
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
  // Called before a frame to keep the overlay the same; the quad is identical each time, so it
  // gives no reason to draw.
  auto panel = [&] { renderer.overlay().addQuad({.rect = {0, 0, 100, 100}, .color = Color(0.1f, 0.2f, 0.9f)}); };

  // The counters are totals that run on from step to step. Of ten frames one is drawn and nine are
  // not, so the second step ends at 2 and 18.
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
  // So far the scene itself changed whenever something was drawn, so its kept picture was of no
  // use.
  EXPECT_EQ(renderer.stats().scenesKept, 0);
  // The overlay is given anew each frame; a frame without it is another picture, drawn
  // over the kept scene where the target can keep one (no multisampling).
  world.frame();
  EXPECT_EQ(renderer.stats().framesDrawn, 4);
  // Bringing the panel back is one more change and is drawn; the second frame with it is the same
  // again and is not. That makes 5 drawn, two of them over the kept scene.
  panel();
  world.frame();
  panel();
  world.frame();
  EXPECT_EQ(renderer.stats().framesDrawn, 5);
  EXPECT_EQ(renderer.stats().scenesKept, 2);
}

TEST_F(StillFrames, AFrameDrawnOverTheKeptSceneLooksAsIfDrawnWhole) {
  // Frames with a blue panel, then one with a yellow panel: drawn over the kept scene
  // after `before` frames, or whole as the first frame of a fresh renderer.
  auto picture = [&](int before, const std::string& name) -> long long {
    // Each picture has its own world and renderer, so nothing kept from one can reach the other.
    tp::World w;
    auto& renderer = w.addSystem<tp::Renderer>(
        tp::RendererOptions{.headless = true, .screenshotPath = dir.file(name), .msaaSamples = 0});
    if (!renderer.hasGpu()) return -1;
    tp::SceneObject& cam = w.create("Camera");
    cam.add<tp::Camera>();
    cam.setPosition({0, 2, -6});
    cam.lookAt({0, 0, 0});
    w.create("Box").add<tp::MeshRenderer>(tp::meshes::roundedBox(), tp::makeMaterial(Color(0.9f, 0.2f, 0.2f)));
    // Runs before + 1 frames. With 3, frame 0 is drawn whole, frames 1 and 2 repeat it, and frame
    // 3 changes only the overlay; with 0, the single frame is already the last.
    for (int frame = 0; frame <= before; ++frame) {
      const bool last = frame == before;
      renderer.overlay().addQuad(
          {.rect = {0, 0, 200, 200}, .color = last ? Color(0.9f, 0.8f, 0.1f) : Color(0.1f, 0.2f, 0.9f), .cornerRadius = 30});
      renderer.overlay().addText({.text = last ? "after" : "before", .rect = {0, 300, 300, 100}, .size = 60});
      w.frame();
    }
    EXPECT_TRUE(renderer.writeScreenshot(dir.file(name)));
    return renderer.stats().scenesKept;
  };
  const long long whole = picture(0, "whole.png");
  if (whole < 0) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  EXPECT_EQ(whole, 0);
  EXPECT_EQ(picture(3, "kept.png"), 1) << "the scene drawn once, the frames between not at all";
  // Equal bytes also show that nothing of the blue panel or the old word is left behind.
  EXPECT_EQ(readFile(dir.file("kept.png")), readFile(dir.file("whole.png")));
}

}  // namespace
