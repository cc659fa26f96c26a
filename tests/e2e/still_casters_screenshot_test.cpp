// The shadow and height maps keep their still casters drawn and redraw only what moves,
// and a frame where little changed draws only that part of the picture again: the game
// scenes must look the same as when every caster and every pixel is drawn again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include <stb/stb_image.h>  // implemented once in this program, by the splash screenshot test

#include "platform/app/network.h"
#include "platform/engine/random.h"
#include "platform/prefs/pref_store.h"
#include "scenes/platform_stack.h"
#include "scenes/scenes.h"
#include "services/own_games.h"
#include "support/temp_dir.h"

namespace {

std::vector<unsigned char> loadRgb(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
  if (!data) return {};
  std::vector<unsigned char> rgb(data, data + static_cast<std::size_t>(w) * h * 3);
  stbi_image_free(data);
  return rgb;
}

struct Differences {
  int pixels = 0;  // pixels with a channel off by more than the tolerance
  int largest = 0;
};

Differences compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int tolerance) {
  Differences d;
  for (std::size_t i = 0; i + 2 < a.size(); i += 3) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[i + c] - b[i + c]));
    d.largest = std::max(d.largest, worst);
    d.pixels += worst > tolerance ? 1 : 0;
  }
  return d;
}

struct Case {
  const char* game;
  int frames;  // into play: the still casters are kept by then, and something moves
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.game; }

// The game of the case played by the bot, drawn offscreen on the high setting.
class StillCasters : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    tp::Random::seed(5);
    tp::Network::setOverride(tp::Network::Override::Off);
    tp::installPrefs(tp::PrefStore::openInMemory());
    AppOptions options;
    options.game = GetParam().game;
    options.headless = true;
    options.autoplay = true;
    options.floors = 18;
    PlatformOptions platform;
    platform.screenshotPath = dir.file("unused.png");
    platform.quality = tp::RenderQuality::High;
    stack.emplace(addPlatformSystems(world, platform));
    report.emplace(registerScenes(world, options));
  }
  void TearDown() override { OwnGames::setOpener({}); }

  testing_support::TempDir dir;
  tp::World world;
  std::optional<PlatformStack> stack;
  std::optional<ReportWriter> report;
};

TEST_P(StillCasters, KeptMapsDrawTheSamePictureAsMapsDrawnAfresh) {
  tp::Renderer& renderer = *stack->renderer;
  if (!renderer.hasGpu()) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  world.loadSceneNow(kSplashScene);
  world.runUntil([&] { return world.activeScene() == kGameplayScene; }, 1000);
  world.runFrames(GetParam().frames);

  // The same state of the scene drawn both ways (without the interface, which the frame
  // loop fills in), each drawn in full though nothing moved since the last frame.
  renderer.invalidate();
  renderer.draw();
  const int keptDraws = renderer.stats().drawCalls;
  ASSERT_TRUE(renderer.writeScreenshot(dir.file("kept.png")));
  renderer.setKeepStillCasters(false);
  renderer.draw();
  const int afreshDraws = renderer.stats().drawCalls;
  ASSERT_TRUE(renderer.writeScreenshot(dir.file("afresh.png")));

  // Fewer draws: the still casters were not drawn into the maps again.
  EXPECT_LT(keptDraws, afreshDraws);
  const auto kept = loadRgb(dir.file("kept.png")), afresh = loadRgb(dir.file("afresh.png"));
  ASSERT_EQ(kept.size(), 540u * 960u * 3u);
  ASSERT_EQ(afresh.size(), kept.size());
  const Differences d = compare(kept, afresh, 2);
  EXPECT_LE(d.pixels, 20) << "largest difference " << d.largest;
}

TEST_P(StillCasters, PatchedFramesDrawTheSamePictureAsWholeFrames) {
  tp::Renderer& renderer = *stack->renderer;
  if (!renderer.hasGpu()) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  world.loadSceneNow(kSplashScene);
  world.runUntil([&] { return world.activeScene() == kGameplayScene; }, 1000);
  world.runFrames(GetParam().frames);

  // At a few points of the bot's play, the picture patched frame after frame (without the
  // interface: drawing again with the frame's overlay gone shows the kept picture)
  // against the same scene drawn whole. A minute of play at most: the camera moves in
  // most frames (round to the computer's block and back to the player's view).
  int checked = 0, lastChecked = -100;
  for (int frame = 0; frame < 3600 && checked < 4; ++frame) {
    const long long patched = renderer.stats().scenesPatched;
    world.frame();
    // Spread out, so that the patches of many frames add up between two checks.
    if (renderer.stats().scenesPatched == patched || frame - lastChecked < 20) continue;
    lastChecked = frame;
    SCOPED_TRACE("frame " + std::to_string(frame));
    renderer.draw();
    ASSERT_TRUE(renderer.writeScreenshot(dir.file("patched.png")));
    renderer.invalidate();
    renderer.draw();
    ASSERT_TRUE(renderer.writeScreenshot(dir.file("whole.png")));
    const auto patchedPicture = loadRgb(dir.file("patched.png")), whole = loadRgb(dir.file("whole.png"));
    ASSERT_EQ(patchedPicture.size(), 540u * 960u * 3u);
    ASSERT_EQ(whole.size(), patchedPicture.size());
    const Differences d = compare(patchedPicture, whole, 0);
    EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
    ++checked;
  }
  EXPECT_EQ(checked, 4) << "the bot's play gave too few patched frames";
}

INSTANTIATE_TEST_SUITE_P(Games, StillCasters, ::testing::Values(Case{"maze", 60}, Case{"tower", 150}),
                         [](const auto& info) { return std::string(info.param.game); });

}  // namespace
