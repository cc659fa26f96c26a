/*
 * Runs the maze scene with its bot switched on and checks the level records, stored prefs and quit
 * flag that a run leaves behind. Prefs and the random seed are set before the scene loads, since
 * level building depends on both; frames are then stepped until the bot asks to quit or a frame
 * limit runs out. Results come back through options.run, which copies of the options share. The
 * last test leaves the bot off and looks for the hint shown on a first run.
 */
#include <gtest/gtest.h>

#include "maze/controls.h"
#include "maze/map_generator.h"
#include "maze_world.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/prefs/pref_store.h"
#include "scenes/maze_scene.h"

namespace {

class Autoplay : public ::testing::Test {
 protected:
  void SetUp() override { tp::installPrefs(tp::PrefStore::openInMemory()); }
  void play(MazeSceneOptions options, std::uint64_t seed, int maxFrames) {
    tp::Random::seed(seed);
    // The scene builder runs again for each level, so it reads a member that outlives this call
    // instead of the parameter.
    options_ = options;
    w_.world.registerScene("Gameplay", [this](tp::World& world) { buildMazeScene(world, options_); });
    w_.world.loadSceneNow("Gameplay");
    for (int i = 0; i < maxFrames && !w_.world.quitRequested(); ++i) w_.world.frame();
  }

  tp::LogCapture log_;
  maze_test::MazeWorld w_;
  MazeSceneOptions options_;
};

TEST_F(Autoplay, PlaysLevelsWithSwipesAndStopsAfterTheAskedNumber) {
  MazeSceneOptions options;
  options.autoplay = true;
  options.autoplayLevels = 3;
  // The limit is eight minutes of frames at 60 a second; it keeps a stuck bot from hanging the
  // test.
  play(options, 7, 60 * 60 * 8);
  ASSERT_TRUE(w_.world.quitRequested());
  const auto& levels = options.run->levels;
  ASSERT_EQ(levels.size(), 3u);
  int sum = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const MazeLevelRecord& r = levels[i];
    EXPECT_EQ(r.level, static_cast<int>(i) + 1);
    EXPECT_EQ(r.sizeX, 10);
    EXPECT_EQ(r.sizeZ, 8);
    // Both halves are integer divisions done apart: 41 path cells at level 3 give 20 + 1 + 30 =
    // 51.
    EXPECT_EQ(r.award, r.pathCells / 2 + r.level / 2 + 30);
    EXPECT_GT(r.swipes, 0);
    sum += r.award;
    // Points are a running total over the run, not the award of this level alone.
    EXPECT_EQ(r.points, sum);
  }
  // The bot went on to the next level after the third, and the run ended there.
  EXPECT_EQ(tp::prefs().getInt("LVL"), 4);
  EXPECT_EQ(tp::prefs().getInt("POINTS"), sum);
  // One load for each of the three levels played, and one for the level that the bot moved on to.
  EXPECT_EQ(w_.world.sceneLoads(), 4);
  EXPECT_FALSE(log_.contains("did not act on a tap"));
}

TEST(AutoplayWatch, TheWatchedLevelIsPlayedToItsEndWhateverItsAttempts) {
  // Seeds whose first level takes one attempt and seeds that take several.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    tp::installPrefs(tp::PrefStore::openInMemory());
    maze_test::MazeWorld w;
    MazeSceneOptions options;
    options.autoplay = true;
    options.autoplayLevels = 1;
    options.watchFirstLevel = true;
    w.world.registerScene("Gameplay", [&](tp::World& world) { buildMazeScene(world, options); });
    tp::Random::seed(seed);
    w.world.loadSceneNow("Gameplay");
    EXPECT_TRUE(w.world.runUntil([&] { return w.world.quitRequested(); }, 60 * 60 * 5));
    EXPECT_TRUE(options.run->watchShown);
    ASSERT_EQ(options.run->levels.size(), 1u);
    // At level 1 the level term is 1 / 2 = 0, so it is left out here.
    EXPECT_EQ(options.run->levels[0].award, options.run->levels[0].pathCells / 2 + 30);
  }
}

TEST(AutoplayFrameRate, ALevelPlaysTheSameAtFiveAndAtSixtyFramesASecond) {
  struct Played {
    bool quit = false;
    std::vector<MazeLevelRecord> levels;
  };
  const auto playAt = [](std::uint64_t seed, float frameSeconds) {
    tp::installPrefs(tp::PrefStore::openInMemory());
    maze_test::MazeWorld w;
    MazeSceneOptions options;
    options.autoplay = true;
    options.autoplayLevels = 1;
    w.world.registerScene("Gameplay", [&](tp::World& world) { buildMazeScene(world, options); });
    tp::Random::seed(seed);
    w.world.loadSceneNow("Gameplay");
    Played p;
    // The limit is ten minutes of game time at either rate: about 36000 frames at 1/60 s, about
    // 3000 at 0.2 s.
    p.quit = w.world.runUntil([&] { return w.world.quitRequested(); }, static_cast<int>(600 / frameSeconds),
                              frameSeconds);
    p.levels = options.run->levels;
    return p;
  };
  for (std::uint64_t seed : {3u, 8u}) {
    SCOPED_TRACE(seed);
    // A slow frame covers as much time as twelve fast ones. The ball must still burst all the
    // cells on its way, or the level never ends and quit stays false.
    const Played fast = playAt(seed, 1.0f / 60), slow = playAt(seed, 0.2f);
    ASSERT_TRUE(fast.quit);
    ASSERT_TRUE(slow.quit) << "a colour cell was left unburst";
    ASSERT_EQ(fast.levels.size(), 1u);
    ASSERT_EQ(slow.levels.size(), 1u);
    EXPECT_EQ(slow.levels[0].pathCells, fast.levels[0].pathCells);
    EXPECT_EQ(slow.levels[0].swipes, fast.levels[0].swipes);
    EXPECT_EQ(slow.levels[0].award, fast.levels[0].award);
    EXPECT_EQ(slow.levels[0].points, fast.levels[0].points);
  }
}

TEST_F(Autoplay, FirstRunShowsTheHintWhenThatCellIsAWall) {
  for (std::uint64_t seed = 1; seed < 30; ++seed) {
    tp::installPrefs(tp::PrefStore::openInMemory());
    maze_test::MazeWorld w;
    MazeSceneOptions options;
    w.world.registerScene("Gameplay", [&](tp::World& world) { buildMazeScene(world, options); });
    tp::Random::seed(seed);
    w.world.loadSceneNow("Gameplay");
    w.world.frame();
    // The hint belongs to the wall at (6, 3). A seed that puts a path cell there has nothing to
    // check, so the next one is tried.
    if (mapGenerator::instance->IsPathPosition(6, 3)) continue;
    EXPECT_EQ(mapGenerator::instance->breakPathChance, 1);
    tp::SceneObject* bubble = w.world.find("SwipeHint");
    ASSERT_NE(bubble, nullptr);
    w.world.runFrames(2);
    EXPECT_TRUE(w.world.find("SwipeHint") != nullptr);
    // The next load of the scene shows no hint.
    mapGenerator::instance->GoToHome();
    w.world.runFrames(3);
    // The first load stored a level, so this one is no longer a first run and the chance goes from
    // 1 to the usual 10.
    EXPECT_EQ(mapGenerator::instance->breakPathChance, 10);
    bool hintShown = false;
    for (tp::SceneObject* b : w.world.findAllWithTag("block"))
      if (b->child(0) && b->child(0)->activeSelf()) hintShown = true;
    EXPECT_FALSE(hintShown);
    return;
  }
  FAIL() << "no first-run level with a wall at (6, 3)";
}

}  // namespace
