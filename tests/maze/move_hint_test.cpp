#include <gtest/gtest.h>

#include <set>

#include "core/core.h"
#include "maze/glide_planner.h"
#include "maze/next_move_hint.h"
#include "maze_fixture.h"
#include "maze_world.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "scenes/maze_scene.h"
#include "services/rewarded_video.h"

namespace {

using maze_test::gridOf;

// The cells `moves` cross from (x, z), played as the ball plays them.
std::set<std::pair<int, int>> crossedBy(const GlidePlanner& p, int x, int z, Direction last,
                                        const std::vector<Direction>& moves) {
  std::set<std::pair<int, int>> crossed;
  for (Direction d : moves) {
    if (d == last) continue;
    const GlidePlanner::Glide g = p.glide(x, z, d);
    const GridStep s = stepOf(d);
    for (std::size_t i = 1; i <= g.entered.size(); ++i)
      crossed.insert({x + s.dx * static_cast<int>(i), z + s.dz * static_cast<int>(i)});
    x = g.x;
    z = g.z;
    last = d;
  }
  return crossed;
}

// A corridor with a side branch off its middle: a glide along the corridor never stops
// at the branch, so from either end the branch is lost; from inside the branch all is
// still reachable.
const std::vector<std::string> kBranch = {"#####", "#...#", "##.##", "##.##", "#####"};

TEST(PlanCrossing, CrossesWhatIsLeftOrFindsItLost) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    POS ball;
    Direction last;
    std::vector<POS> left;
    bool reachable;
  };
  const Case cases[] = {
      {"branch from the corridor's end", kBranch, {1, 1}, Direction::None, {{2, 2}, {2, 3}}, false},
      {"branch from the other end", kBranch, {3, 1}, Direction::Right, {{2, 3}}, false},
      {"corridor from inside the branch", kBranch, {2, 3}, Direction::Down, {{1, 1}, {3, 1}, {2, 2}}, true},
      {"the far end only", kBranch, {1, 1}, Direction::None, {{3, 1}}, true},
      {"a ring, half done", {"######", "#....#", "#.##.#", "#....#", "######"}, {4, 3}, Direction::Right,
       {{1, 2}, {1, 3}, {2, 3}}, true},
  };
  for (const Case& c : cases) {
    const GlidePlanner p(gridOf(c.rows));
    const auto moves = p.planCrossing(c.ball.x, c.ball.z, c.last, c.left);
    EXPECT_EQ(!moves.empty(), c.reachable) << c.name;
    if (moves.empty()) continue;
    EXPECT_NE(moves.front(), c.last) << c.name;
    const auto crossed = crossedBy(p, c.ball.x, c.ball.z, c.last, moves);
    for (const POS& cell : c.left) EXPECT_TRUE(crossed.count({cell.x, cell.z})) << c.name << " misses " << cell.x << "," << cell.z;
  }
}

// The hint on the hand-made branch maze: lost from the corridor's end, and the replay
// brings the colour cells and the ball back.
TEST(MoveHint, SaysWhenColoursAreLostAndReplaysTheMaze) {
  tp::installPrefs(tp::PrefStore::openInMemory());
  tp::World world;
  maze_test::MazeScene scene = maze_test::buildMazeScene(world);
  mapGenerator& g = *scene.generator;
  g.setEnabled(false);
  maze_test::loadGrid(g, kBranch);
  g.player = &world.instantiate(*scene.ballTemplate, {1, -0.35f, 1}, tp::Quat::identity());
  g.RepeatLevel();
  tp::SceneObject& hintObject = world.create("Hint");
  NextMoveHint& hint = hintObject.add<NextMoveHint>();
  hint.mg = &g;
  hint.input = scene.input;
  hint.stuckPanel = &world.create("Stuck");
  world.frame();
  ASSERT_FALSE(hint.stuckPanel->activeSelf());
  ASSERT_EQ(maze_test::countTagged(world, "floorColor"), 4);

  // From the start the first glide can go either way, and neither stops at the branch.
  hint.ShowHint();
  world.frame();
  EXPECT_EQ(hint.lastAnswer(), NextMoveHint::Answer::Stuck);
  EXPECT_TRUE(hint.stuckPanel->activeSelf());

  hint.ReplayMaze();
  world.frame();
  EXPECT_FALSE(hint.stuckPanel->activeSelf());
  EXPECT_EQ(maze_test::countTagged(world, "floorColor"), 4);
  EXPECT_EQ(g.player->position(), tp::Vec3(1, -0.35f, 1));
  EXPECT_TRUE(scene.input->canMove);
}

// The whole scene, played by a finger that only ever swipes where the hint points.
class FollowTheHints : public ::testing::Test {
 protected:
  void SetUp() override { tp::installPrefs(tp::PrefStore::openInMemory()); }

  void tap(tp::UiButton& button) {
    const tp::Vec2 at = button.object().get<tp::UiRect>()->screenRect().center();
    tp::InputScript s;
    s.swipe(at, at, 1);
    w_.input.play(s);
  }
  // The screen swipe that sends the ball `d` (the camera looks down with -x up).
  void swipe(Direction d) {
    const float n = 160;
    const tp::Vec2 v = d == Direction::Left ? tp::Vec2{0, n} : d == Direction::Right ? tp::Vec2{0, -n}
                       : d == Direction::Down ? tp::Vec2{n, 0} : tp::Vec2{-n, 0};
    const tp::Vec2 from{tp::Screen::width() * 0.5f, tp::Screen::height() * 0.5f};
    tp::InputScript s;
    s.swipe(from, from + v, 4);
    w_.input.play(s);
  }
  bool runUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      w_.world.frame();
    }
    return done();
  }

  void load(int level, std::uint64_t seed) {
    tp::installPrefs(tp::PrefStore::openInMemory());
    Core::InitStoredSettings();
    tp::prefs().setInt("LVL", level);
    tp::Random::seed(seed);
    w_.world.registerScene("Gameplay", [this](tp::World& world) { buildMazeScene(world, options_); });
    w_.world.loadSceneNow("Gameplay");
    w_.world.frame();
    hint_ = w_.world.findObjectOfType<NextMoveHint>();
    // Shown only once the level is in play: found under the interface, hidden or not.
    button_ = w_.world.find("Interface")->findChild("MainMenu/Hint")->get<tp::UiButton>();
    ASSERT_NE(hint_, nullptr);
    ASSERT_TRUE(runUntil([] { return controls::instance->canMove && !controls::instance->WaitingMap; }, 600));
  }
  // Taps the hint button; past the free hints the video must be watched (or closed).
  bool askForHint(bool closeTheVideo = false) {
    const int given = hint_->hintsGiven();
    const bool paid = given >= hint_->freeHints;
    tap(*button_);
    if (paid) {
      if (!runUntil([] { return RewardedVideo::instance && RewardedVideo::instance->playing(); }, 30)) return false;
      if (closeTheVideo) {
        runFrames(60);
        tap(*w_.world.find("Close")->get<tp::UiButton>());
        runUntil([] { return !RewardedVideo::instance->playing(); }, 30);
        runFrames(60);  // the poller's turn
        return hint_->hintsGiven() > given;
      }
    }
    const bool more = runUntil([&] { return hint_->hintsGiven() > given; }, paid ? 60 * 9 : 120);
    // The video's thanks cover the screen a moment longer.
    runUntil([] { return !RewardedVideo::instance || !RewardedVideo::instance->playing(); }, 120);
    runFrames(2);  // the interface takes touches until the frame after it closes
    return more;
  }
  void runFrames(int n) { runUntil([] { return false; }, n); }

  maze_test::MazeWorld w_;
  MazeSceneOptions options_;
  NextMoveHint* hint_ = nullptr;
  tp::UiButton* button_ = nullptr;
};

TEST_F(FollowTheHints, AHintPastTheFreeOnesIsTheRewardOfAWatchedVideo) {
  load(1, 3);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(askForHint());
  EXPECT_EQ(button_->object().findChild("Label")->get<tp::UiText>()->text, "HINT ▶");
  EXPECT_FALSE(askForHint(/*closeTheVideo=*/true));
  EXPECT_EQ(hint_->hintsGiven(), 3);
  EXPECT_TRUE(askForHint());
  EXPECT_EQ(hint_->lastAnswer(), NextMoveHint::Answer::Move);
  EXPECT_TRUE(w_.world.find("HintPath")->activeSelf());
}

TEST_F(FollowTheHints, CompletesGeneratedLevels) {
  struct Case {
    int level;
    std::uint64_t seed;
  };
  for (const Case c : {Case{1, 3}, Case{7, 11}, Case{25, 5}, Case{61, 2}, Case{61, 9}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(c.seed));
    load(c.level, c.seed);
    hint_->freeHints = 1000;  // the paid way has its own test; here only the moves count
    mapGenerator& g = *mapGenerator::instance;
    controls& input = *controls::instance;
    int swipes = 0;
    while (!g.panelCompleted->activeInHierarchy() && swipes < 150) {
      ASSERT_TRUE(askForHint()) << "after " << swipes << " swipes";
      if (hint_->lastAnswer() == NextMoveHint::Answer::None) break;  // the last cell is bursting
      ASSERT_EQ(hint_->lastAnswer(), NextMoveHint::Answer::Move) << "after " << swipes << " swipes";
      EXPECT_TRUE(w_.world.find("HintPath")->activeSelf());
      swipe(hint_->lastMove());
      ++swipes;
      runUntil([&] { return !w_.input.scriptsPlaying(); }, 30);
      runUntil([&] { return input.canMove || input.WaitingMap; }, 600);
    }
    EXPECT_TRUE(runUntil([&] { return g.panelCompleted->activeInHierarchy(); }, 600)) << swipes << " swipes";
  }
}

}  // namespace
