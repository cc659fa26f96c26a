// Every tower design shows where one block ends and the next begins: from the home camera
// the picture darkens at the seam between two blocks of a floor, against their faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include <stb/stb_image.h>  // implemented once in this program, by the splash screenshot test

#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "scenes/platform_stack.h"
#include "scenes/tower_scene.h"
#include "support/temp_dir.h"
#include "tower/block_controller.h"
#include "tower/game_controller.h"
#include "tower/interface_controller.h"

namespace {

// A decoded screenshot: three bytes a pixel, rows stored from the top down.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  // Brightness at a screen point (y up, as the camera gives it).
  float at(float x, float y) const {
    // Turns y over, since the rows start at the top: in a picture 960 high, y = 0 reads row 959.
    // Points outside are clamped to the nearest edge pixel, so callers must rule them out
    // themselves if they matter.
    const int px = std::clamp(static_cast<int>(x), 0, w - 1), py = std::clamp(h - 1 - static_cast<int>(y), 0, h - 1);
    const unsigned char* p = &rgb[(static_cast<std::size_t>(py) * w + px) * 3];
    // The usual luma weights; they add up to 1, so the result stays within 0 to 255.
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
  }
};

// Asks for three channels whatever the file holds, which is what the size computed below relies
// on. Empty when the picture can't be read.
std::optional<Picture> load(const std::string& path) {
  Picture pic;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &pic.w, &pic.h, &channels, 3);
  if (!data) return std::nullopt;
  pic.rgb.assign(data, data + static_cast<std::size_t>(pic.w) * pic.h * 3);
  stbi_image_free(data);
  return pic;
}

// Builds the tower scene on an empty in-memory store. Members are destroyed in reverse order: the
// platform stack goes before the world it was built on, and the folder last.
class TowerSeams : public ::testing::Test {
 protected:
  void SetUp() override {
    tp::installPrefs(tp::PrefStore::openInMemory());
    PlatformOptions platform;
    platform.screenshotPath = dir.file("unused.png");
    stack.emplace(addPlatformSystems(world, platform));
    world.registerScene("Gameplay", [](tp::World& w) { buildTowerScene(w, {}); });
    world.loadSceneNow("Gameplay");
    world.runFrames(60);
  }
  testing_support::TempDir dir;
  tp::World world;
  std::optional<PlatformStack> stack;
};

TEST_F(TowerSeams, EveryDesignShowsTheSeamBetweenTwoBlocksOfAFloor) {
  tp::Renderer& renderer = *stack->renderer;
  if (!renderer.hasGpu()) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  auto& gc = *world.findWithTag("GameController")->get<gameController>();
  interfaceController& ui = *world.findWithTag("interfaceController")->get<interfaceController>();
  const int designs = static_cast<int>(ui.designs.size());
  ASSERT_GE(designs, 4);
  for (int design = 0; design < designs; ++design) {
    SCOPED_TRACE("design " + std::to_string(design + 1));
    // setDesign takes a step from the current design, not an index: going from 2 to 3 passes 1.
    ui.setDesign(design - ui.curDesignIndex);  // the blocks take it at once
    world.runFrames(2);
    // Asks for a complete redraw, so nothing kept from the previous design's picture ends up in
    // the screenshot.
    renderer.invalidate();
    renderer.draw();
    const std::string file = dir.file("seams" + std::to_string(design) + ".png");
    ASSERT_TRUE(renderer.writeScreenshot(file));
    const auto pic = load(file);
    ASSERT_TRUE(pic);
    tp::Camera& camera = *tp::Camera::main();
    // In front of the camera and at least two pixels inside the picture; beyond that, at() would
    // quietly return edge pixels.
    auto onScreen = [&](tp::Vec3 p) { return p.z > 0 && p.x > 2 && p.y > 2 && p.x < pic->w - 2 && p.y < pic->h - 2; };
    int seams = 0;
    for (int floor = 1; floor < 12; ++floor) {
      std::vector<tp::SceneObject*> blocks;
      for (tp::SceneObject* o : gc.allBlocks)
        if (o->get<blockController>()->floorIndex == floor) blocks.push_back(o);
      ASSERT_EQ(blocks.size(), 3u);
      // Puts the three blocks in slot order, so that neighbours in the list touch and blocks[1] is
      // the middle one.
      std::sort(blocks.begin(), blocks.end(),
                [](const tp::SceneObject* a, const tp::SceneObject* b) { return a->get<blockController>()->floorPos < b->get<blockController>()->floorPos; });
      // The direction the blocks point along, flattened to the horizontal; the sign is then chosen
      // so that it leads to the end nearer the camera.
      tp::Vec3 axis = blocks[0]->right();
      axis.y = 0;
      axis = axis.normalized();
      // The end facing the camera.
      if (tp::dot(axis, camera.object().position() - blocks[0]->position()) < 0) axis = axis * -1.0f;
      const tp::Vec3 toCamera = (camera.object().position() - blocks[1]->position()).normalized();
      // Below 0.5 the camera is more than 60 degrees away from the direction the ends face, too
      // oblique to measure them.
      if (tp::dot(axis, toCamera) < 0.5f) continue;  // the floor shows its long sides
      for (int k = 0; k < 2; ++k) {
        // Points 1.5 along the axis from two neighbouring centres, on their end faces; the
        // midpoint between them lies on the seam.
        const tp::Vec3 a = blocks[k]->position() + axis * 1.5f, b = blocks[k + 1]->position() + axis * 1.5f;
        const tp::Vec3 sa = camera.worldToScreenPoint(a), sb = camera.worldToScreenPoint(b);
        const tp::Vec3 sm = camera.worldToScreenPoint((a + b) * 0.5f);
        if (!onScreen(sa) || !onScreen(sb)) continue;
        float seam = 255;
        // Looks for the darkest point within 8% of the distance between the faces, on both sides
        // of the midpoint. With faces 100 pixels apart that is 8 pixels each way, so a thin seam
        // is found even if it is drawn slightly off the computed spot.
        for (float t = -0.08f; t <= 0.08f; t += 0.01f)
          seam = std::min(seam, pic->at(sm.x + (sb.x - sa.x) * t, sm.y + (sb.y - sa.y) * t));
        const float faces = 0.5f * (pic->at(sa.x, sa.y) + pic->at(sb.x, sb.y));
        std::printf("design %d floor %d seam %d: faces %.0f seam %.0f\n", design + 1, floor, k, faces, seam);
        // The seam must be at least a fifth darker than the mean of its two faces: faces at 150
        // need a seam below 120.
        EXPECT_LT(seam, faces * 0.8f) << "floor " << floor << ", between slots " << k + 1 << " and " << k + 2;
        ++seams;
      }
    }
    // Floors and seams can be skipped above, so this keeps a design from passing with hardly
    // anything measured. Eleven floors with two seams each give 22 at most.
    EXPECT_GE(seams, 8);
  }
}

}  // namespace
