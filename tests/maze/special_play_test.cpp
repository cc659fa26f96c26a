/*
 * Plays whole mazes by planned swipes to check the special plays: a challenge passed to a friend
 * and the daily maze. A test sets the preferences, starts the special play and only then calls
 * open(), because the scene takes its grid from whatever play is active when it loads. clearMaze()
 * then plans and swipes until the completed panel shows. The tests compare grids, results and the
 * player's own level and points, which a challenge must leave alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/challenge_code.h"
#include "core/daily_maze.h"
#include "core/special_play.h"
#include "maze/controls.h"
#include "maze/glide_planner.h"
#include "maze/map_generator.h"
#include "maze_world.h"
#include "platform/engine/random.h"
#include "platform/input/share.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "scenes/maze_scene.h"
#include "scenes/special_play_panels.h"

namespace {

// The real maze scene, played with the planned swipes as a player would make them.
class SpecialMaze : public ::testing::Test {
 protected:
  void SetUp() override {
    tp::installPrefs(tp::PrefStore::openInMemory());
    // The active play and its last outcome outlive a scene, so they are cleared here lest one test
    // start inside the play of another.
    SpecialPlay::clear();
    lastSpecialOutcome() = {};
  }
  void TearDown() override {
    SpecialPlay::clear();
    // Drops the day a test has set, so that it does not reach later tests.
    daily::setToday(std::nullopt);
  }

  void open(std::uint64_t seed) {
    // Seeds the general random numbers. Ordinary levels depend on them, while a special play must
    // give the same grid whatever this value is.
    tp::Random::seed(seed);
    w_ = std::make_unique<maze_test::MazeWorld>();
    w_->world.registerScene("Gameplay", [this](tp::World& world) { buildMazeScene(world, options_); });
    w_->world.loadSceneNow("Gameplay");
    w_->world.frame();
  }
  tp::World& world() { return w_->world; }
  mapGenerator& mg() { return *world().findObjectOfType<mapGenerator>(); }
  controls& input() { return *world().findObjectOfType<controls>(); }
  bool shown(const char* name) {
    tp::SceneObject* o = world().find(name);
    // Asks for the whole hierarchy, so an object under a hidden parent counts as not shown.
    return o && o->activeInHierarchy();
  }
  void press(const char* name) {
    // Gives the button up to ten seconds to appear; the assertion below reports it if it does not.
    runUntil([&] { return shown(name); }, 600);
    tp::SceneObject* o = world().find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not on the screen";
    o->get<tp::UiButton>()->onClick.invoke();
    world().frame();
  }
  std::string text(const char* path) {
    tp::SceneObject* o = world().find("SpecialResult");
    // A missing card or line reads as empty text, so the comparison in the test fails with a
    // message.
    tp::SceneObject* t = o ? o->findChild(path) : nullptr;
    return t ? t->get<tp::UiText>()->text : "";
  }
  // The level badge of the top bar.
  std::string badge(const char* part) {
    tp::SceneObject* bar = world().find("MainMenu");
    tp::SceneObject* t = bar ? bar->findChild(std::string("Level/") + part) : nullptr;
    return t ? t->get<tp::UiText>()->text : "";
  }
  bool runUntil(const std::function<bool()>& done, int frames = 6000) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      world().frame();
    }
    // Asks once more, since the last frame may have met the condition.
    return done();
  }
  // Swipes along the plan until the level's panel shows; the swipes it took.
  int clearMaze() {
    EXPECT_TRUE(runUntil([&] { return input().canMove && !input().WaitingMap; })) << "the ball was not released";
    const tp::Vec3 p = mg().player->position();
    // The last direction goes into the plan because the controls drop a swipe that repeats it.
    const std::vector<Direction> plan = GlidePlanner(mg().allPos).plan(int(p.x), int(p.z), input().dr);
    EXPECT_FALSE(plan.empty());
    int swipes = 0;
    for (Direction d : plan) {
      // Waits for the ball to stop before each swipe, so none is kept or dropped and the count
      // stays exact. The level may be complete before the plan ends, and the swipes left are then
      // not made or counted.
      if (!runUntil([&] { return input().canMove || completed(); }) || completed()) break;
      input().Move(static_cast<int>(d));
      ++swipes;
      world().frame();
    }
    EXPECT_TRUE(runUntil([&] { return completed(); })) << "the level's panel did not show after " << swipes << " swipes";
    return swipes;
  }
  bool completed() { return mg().panelCompleted && mg().panelCompleted->activeInHierarchy(); }
  std::vector<std::string> grid() {
    // Starts with walls everywhere and opens the finished cells. Rows run along z and columns
    // along x, so a 12 by 10 maze gives 10 strings of 12.
    std::vector<std::string> rows(static_cast<std::size_t>(mg().sizeZ), std::string(static_cast<std::size_t>(mg().sizeX), '#'));
    for (const POS& c : mg().allPos)
      if (c.done) rows[static_cast<std::size_t>(c.z)][static_cast<std::size_t>(c.x)] = '.';
    return rows;
  }

  MazeSceneOptions options_;
  std::unique_ptr<maze_test::MazeWorld> w_;
};

TEST_F(SpecialMaze, AChallengeFromALevelGivesTheFriendTheSameGridAndBothResults) {
  tp::prefs().setInt("LVL", 23);
  open(11);
  // Copied now, because opening the friend's scene replaces this world.
  const std::vector<std::string> senderGrid = grid();
  const int senderSwipes = clearMaze();
  const int pointsAfterLevel = tp::prefs().getInt("POINTS");
  press("LevelChallenge");
  const std::string code = tp::Share::lastCopied();
  ASSERT_TRUE(shown("ShareChallenge"));
  const ChallengeReading sent = readChallengeCode(code);
  ASSERT_TRUE(sent.code) << code << ": " << sent.error;
  EXPECT_EQ(sent.code->sizeX, 12);
  EXPECT_EQ(sent.code->sizeZ, 10);
  // The code must carry the swipes actually made, as the friend's result card quotes them.
  EXPECT_EQ(sent.code->count, senderSwipes);
  EXPECT_GT(sent.code->tenths, 0);

  // The friend, on another level with other draws before: the same grid, and nothing of
  // their own moves.
  tp::installPrefs(tp::PrefStore::openInMemory());
  tp::prefs().setInt("LVL", 3);
  tp::prefs().setInt("POINTS", 40);
  tp::prefs().setInt("COINS", 9);
  // Must come before open(), which builds the scene for the play that is active.
  SpecialPlay::startChallenge(*sent.code, SpecialPlay::Return::Maze);
  open(999);
  EXPECT_EQ(grid(), senderGrid);
  ASSERT_TRUE(runUntil([&] { return shown("SpecialPlay"); }));
  // Two seconds without a press show that the ball is not released by time alone.
  world().runFrames(120);
  EXPECT_TRUE(input().WaitingMap) << "the ball waits for PLAY";
  press("SpecialPlay");
  world().runFrames(30);
  for (const char* offer : {"Skip", "Hint", "Skins", "DailyButton"}) EXPECT_FALSE(shown(offer)) << offer;
  const int friendSwipes = clearMaze();
  EXPECT_EQ(text("Card/Line1"), "Your friend: " + resultText(ChallengeCode::Game::Maze, senderSwipes, sent.code->tenths));
  // Compares only the start of the line, since the time and the plural after "swipe" depend on the
  // run.
  EXPECT_EQ(text("Card/Line2").rfind("You: " + std::to_string(friendSwipes) + " swipe", 0), 0u) << text("Card/Line2");
  EXPECT_FALSE(text("Card/Line3").empty());
  EXPECT_EQ(tp::prefs().getInt("LVL"), 3);
  EXPECT_EQ(tp::prefs().getInt("POINTS"), 40);
  EXPECT_EQ(tp::prefs().getInt("COINS"), 9);
  EXPECT_GT(pointsAfterLevel, 0);

  // The return challenge carries the friend's own result for the same grid.
  press("SpecialChallenge");
  const ChallengeReading back = readChallengeCode(tp::Share::lastCopied());
  ASSERT_TRUE(back.code) << back.error;
  EXPECT_EQ(back.code->seed, sent.code->seed);
  EXPECT_EQ(back.code->count, friendSwipes);

  // Leaving goes back to the player's own level.
  press("ShareDone");
  const int loads = world().sceneLoads();
  press("SpecialLeave");
  // The reload comes first and the layout follows, so the wait is for both; the size could
  // otherwise be read from the old grid.
  ASSERT_TRUE(runUntil([&] { return world().sceneLoads() > loads && !mg().allPos.empty(); }));
  EXPECT_FALSE(SpecialPlay::active());
  // Level 3 is 10 wide, while the challenge was 12, so the player's own level is back.
  EXPECT_EQ(mg().sizeX, 10);
  EXPECT_FALSE(mg().seededGrid);
}

TEST_F(SpecialMaze, TheDailyPaysOnceKeepsTheLevelAndSurvivesAReload) {
  // A fixed day makes the daily grid and the streak independent of when the test runs.
  daily::setToday(daily::dayNumber(2027, 1, 3));
  tp::prefs().setInt("LVL", 5);
  tp::prefs().setInt("POINTS", 100);
  SpecialPlay::startDaily(SpecialPlay::Return::Maze);
  open(3);
  EXPECT_EQ(mg().sizeX, daily::kSizeX);
  EXPECT_EQ(mg().sizeZ, daily::kSizeZ);
  const std::vector<std::string> today = grid();
  press("SpecialPlay");
  // The badge counts the swipes, and says so.
  EXPECT_EQ(badge("Caption"), "SWIPES");
  EXPECT_EQ(badge("Number"), "0");
  const int swipes = clearMaze();
  EXPECT_EQ(badge("Number"), std::to_string(swipes));
  // Exactly the daily award is added: the usual award for a level would show up here as extra
  // points.
  EXPECT_EQ(tp::prefs().getInt("POINTS"), 100 + daily::kAward);
  EXPECT_EQ(tp::prefs().getInt("LVL"), 5);
  ASSERT_TRUE(daily::resultOf(daily::today()));
  EXPECT_EQ(daily::resultOf(daily::today())->swipes, swipes);
  EXPECT_EQ(text("Card/Line4"), "Streak: 1 day");

  // Another go the same day, after a reload (the pause panel's way): the same grid, no
  // second award.
  const int loads = world().sceneLoads();
  mg().GoToHome();
  // Waits until the new scene has finished its layout, so that grid() does not read a half-built
  // maze.
  ASSERT_TRUE(runUntil([&] { return world().sceneLoads() > loads && world().frameCount() > 0 && mg().layoutFinished() && !mg().allPos.empty(); }));
  EXPECT_TRUE(SpecialPlay::active());
  EXPECT_EQ(grid(), today);
  press("SpecialPlay");
  clearMaze();
  // The total is unchanged from the first go, so the second clearing paid nothing.
  EXPECT_EQ(tp::prefs().getInt("POINTS"), 100 + daily::kAward);
  EXPECT_EQ(tp::prefs().getInt("LVL"), 5);
}

TEST_F(SpecialMaze, TheSameSeedAndSizeMakeTheSameGridWhateverCameBefore) {
  struct Case {
    std::uint32_t seed;
    int x, z;
    bool gentle;
  };
  // The last two cases differ in the gentle walk as well as the seed and size, so both kinds of
  // walk are covered.
  for (const Case& c : {Case{1, 10, 8, false}, Case{0xdeadbeef, 16, 15, false}, Case{77, 14, 13, false},
                        Case{5, 10, 8, true}}) {
    ChallengeCode code;
    code.seed = c.seed;
    code.sizeX = c.x;
    code.sizeZ = c.z;
    code.gentleWalk = c.gentle;
    code.count = 1;
    std::vector<std::string> first;
    // The number serves as the general seed and also picks the player: 1 has an empty store, 2 is
    // already at level 60. Neither may affect the grid.
    for (std::uint64_t before : {1u, 2u}) {
      tp::installPrefs(tp::PrefStore::openInMemory());
      if (before == 2) tp::prefs().setInt("LVL", 60);  // not a first run, another level
      SpecialPlay::startChallenge(code, SpecialPlay::Return::Choice);
      open(before);
      // A gentle walk uses a chance of 1 and the others 10, so the code has to carry this choice
      // for both players to get the same maze.
      EXPECT_EQ(mg().breakPathChance, c.gentle ? 1 : 10);
      // The first pass records the grid and the second has to match it.
      if (first.empty())
        first = grid();
      else
        EXPECT_EQ(grid(), first) << c.seed;
    }
  }
}

}  // namespace
