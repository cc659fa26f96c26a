// The shadow and height maps keep their still casters drawn and redraw only what moves,
// and a frame where little changed draws only that part of the picture again: the game
// scenes must look the same as when every caster and every pixel is drawn again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/network.h"
#include "platform/engine/random.h"
#include "platform/prefs/pref_store.h"
#include "scenes/platform_stack.h"
#include "scenes/scenes.h"
#include "services/own_games.h"
#include "support/temp_dir.h"
#include "tower/block_controller.h"
#include "tower/game_controller.h"

namespace {

struct Differences {
  int pixels = 0;  // pixels with a channel off by more than the tolerance
  int largest = 0;
};

Differences compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int tolerance) {
  Differences d;
  for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[i + c] - b[i + c]));
    d.largest = std::max(d.largest, worst);
    d.pixels += worst > tolerance ? 1 : 0;
  }
  return d;
}

// What moves under the still camera of a game: the maze's bot swipes the ball (the
// trail, the bursting cells and their particles); behind the tower's setup panel the
// mascot turns, and scripted movers push blocks (the bot's camera follows every pull, so
// its frames are drawn whole). On the high setting the mascot's darkening of the ambient
// light reaches most of the screen (the height map's coarse levels average a wide
// surround), so the tower's frames are patched on the low setting.
struct Case {
  const char* game;
  tp::RenderQuality patchQuality;
  bool autoplay;
  int warmUp;  // frames into the game before the movers start
  std::function<void(tp::World&, int frame)> move;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.game; }

// Scripted movers on the tower: first one block changes colour where it stands, as a
// held block does (alone, so that no other change's rectangle covers it); then a block
// slides a little out of the tower each frame and another turns on the spot.
void moveTowerBlocks(tp::World& world, int frame) {
  auto& gc = *world.findWithTag("GameController")->get<gameController>();
  if (gc.allBlocks.size() < 27) return;
  if (frame < 20) {
    // A new colour every frame, so that no check sees one the picture already held.
    const float t = static_cast<float>(frame) / 20;
    gc.allBlocks[25]->get<blockController>()->setFacesColor({0.8f - 0.6f * t, 0.3f + 0.5f * t, 0.3f});
    return;
  }
  tp::SceneObject& sliding = *gc.allBlocks[4];
  sliding.setPosition(sliding.position() + sliding.right() * 0.02f);
  tp::SceneObject& turning = *gc.allBlocks[13];
  turning.setEulerAngles(turning.eulerAngles() + tp::Vec3{0, 1.5f, 0});
}

// The game of the case, drawn offscreen.
class GameOffscreen : public ::testing::TestWithParam<Case> {
 protected:
  virtual tp::RenderQuality quality() const = 0;
  void SetUp() override {
    tp::Random::seed(5);
    tp::Network::setOverride(tp::Network::Override::Off);
    tp::installPrefs(tp::PrefStore::openInMemory());
    tp::prefs().setInt("TUTORIALDONE", 1);
    AppOptions options;
    options.game = GetParam().game;
    options.headless = true;
    options.autoplay = GetParam().autoplay;
    options.floors = 18;
    PlatformOptions platform;
    platform.screenshotPath = dir.file("unused.png");
    platform.quality = quality();
    stack.emplace(addPlatformSystems(world, platform));
    report.emplace(registerScenes(world, options));
  }
  void TearDown() override { OwnGames::setOpener({}); }

  // Straight into the game scene, past the warm-up.
  bool intoGame() {
    if (!stack->renderer->hasGpu()) return false;
    world.loadSceneNow(kGameplayScene);
    world.frame();
    world.runFrames(GetParam().warmUp);
    return true;
  }
  // The last frame's state drawn again without the interface, but with what is drawn
  // behind the scene (a backdrop is part of the 3-D picture's signature): patched, that
  // shows the kept picture.
  void redrawWithoutInterface() {
    stack->ui->draw();
    stack->renderer->overlay().clear();
    stack->renderer->draw();
  }
  void moverFrame(int frame) {
    if (GetParam().move) GetParam().move(world, frame);
    world.frame();
  }

  testing_support::TempDir dir;
  tp::World world;
  std::optional<PlatformStack> stack;
  std::optional<ReportWriter> report;
};

class StillCasters : public GameOffscreen {
  tp::RenderQuality quality() const override { return tp::RenderQuality::High; }
};

class PatchedFrames : public GameOffscreen {
  tp::RenderQuality quality() const override { return GetParam().patchQuality; }
};

TEST_P(StillCasters, KeptMapsDrawTheSamePictureAsMapsDrawnAfresh) {
  if (!intoGame()) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  for (int frame = 0; frame < 10; ++frame) moverFrame(frame);
  tp::Renderer& renderer = *stack->renderer;

  // The same state of the scene drawn both ways (without the interface, which the frame
  // loop fills in), each drawn in full though nothing moved since the last frame.
  renderer.invalidate();
  renderer.draw();
  const int keptDraws = renderer.stats().drawCalls;
  const auto kept = renderer.readFrame();
  renderer.setKeepStillCasters(false);
  renderer.draw();
  const int afreshDraws = renderer.stats().drawCalls;
  const auto afresh = renderer.readFrame();

  // Fewer draws: the still casters were not drawn into the maps again.
  EXPECT_LT(keptDraws, afreshDraws);
  ASSERT_EQ(kept.size(), 540u * 960u * 4u);
  ASSERT_EQ(afresh.size(), kept.size());
  const Differences d = compare(kept, afresh, 2);
  EXPECT_LE(d.pixels, 20) << "largest difference " << d.largest;
}

TEST_P(PatchedFrames, DrawTheSamePictureAsWholeFrames) {
  if (!intoGame()) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
  tp::Renderer& renderer = *stack->renderer;

  // At a few points, the picture patched frame after frame against the same scene drawn
  // whole.
  constexpr int kChecks = 4, kApart = 8, kMostFrames = 160;
  int checked = 0, lastChecked = -kApart;
  for (int frame = 0; frame < kMostFrames && checked < kChecks; ++frame) {
    const long long patched = renderer.stats().scenesPatched;
    moverFrame(frame);
    // Spread out, so that the patches of many frames add up between two checks.
    if (renderer.stats().scenesPatched == patched || frame - lastChecked < kApart) continue;
    lastChecked = frame;
    SCOPED_TRACE("frame " + std::to_string(frame));
    const long long kept = renderer.stats().scenesKept;
    redrawWithoutInterface();
    ASSERT_EQ(renderer.stats().scenesKept, kept + 1) << "the check drew the scene again";
    const auto patchedPicture = renderer.readFrame();
    renderer.invalidate();
    redrawWithoutInterface();
    const auto whole = renderer.readFrame();
    ASSERT_EQ(patchedPicture.size(), 540u * 960u * 4u);
    ASSERT_EQ(whole.size(), patchedPicture.size());
    const Differences d = compare(patchedPicture, whole, 0);
    EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
    ++checked;
  }
  EXPECT_EQ(checked, kChecks) << "too few patched frames";
}

const auto kGames = ::testing::Values(Case{"maze", tp::RenderQuality::High, true, 30, {}},
                                      Case{"tower", tp::RenderQuality::Low, false, 30, moveTowerBlocks});
const auto kGameName = [](const auto& info) { return std::string(info.param.game); };
INSTANTIATE_TEST_SUITE_P(Games, StillCasters, kGames, kGameName);
INSTANTIATE_TEST_SUITE_P(Games, PatchedFrames, kGames, kGameName);

}  // namespace
