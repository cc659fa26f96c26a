/*
 * Generates mazes from stored levels and fixed seeds, then checks both the cell grid and the scene
 * objects laid out from it. The generator does its work in the first frame, so level, seed and
 * settings must be in place before that frame; tests that need other settings than generate()
 * offers build the world themselves. Expected counts are worked out from the grid, so that cells
 * and objects are held to the same layout. Later tests cover first-run behaviour, start-up state
 * and the mode that shows the walk as it happens.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/core.h"
#include "maze_fixture.h"
#include "platform/engine/log.h"

namespace {
using maze_test::countTagged;

class Generation : public ::testing::Test {
 protected:
  void SetUp() override {
    tp::installPrefs(tp::PrefStore::openInMemory());
    Core::InitStoredSettings();
  }
  // Generates the level stored in "LVL" (or a first-run level when absent) with `seed`.
  void generate(std::uint64_t seed, int minimalShare = 35) {
    tp::Random::seed(seed);
    // Replacing the world destroys the previous one, so the pointers in scene_ are stale until the
    // next line fills them again.
    world_ = std::make_unique<tp::World>();
    scene_ = maze_test::buildMazeScene(*world_);
    // The share of path cells, in percent, that a grid needs to be accepted.
    scene_.generator->minimalSizeMap = minimalShare;
    world_->frame();  // the controller starts and generates its level in this frame
  }
  const POS* cellAt(int x, int z) const {
    for (const POS& c : scene_.generator->allPos)
      if (c.x == x && c.z == z) return &c;
    return nullptr;
  }
  int attempts() const { return scene_.generator->attemptCount(); }

  tp::LogCapture log_;
  std::unique_ptr<tp::World> world_;
  maze_test::MazeScene scene_;
};

TEST_F(Generation, InvariantsHoldOverManySeedsAndLevels) {
  for (int level : {1, 8, 23, 60, 75}) {
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
      tp::prefs().setInt("LVL", level);
      // Levels are far below 7919, so no two pairs of level and seed give the same random seed.
      generate(seed * 7919 + level);
      const mapGenerator& g = *scene_.generator;
      SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
      ASSERT_EQ(g.sizeX, Core::GetXsize());
      ASSERT_EQ(g.sizeZ, Core::GetZsize());
      const int cells = g.sizeX * g.sizeZ;
      ASSERT_EQ(static_cast<int>(g.allPos.size()), cells);

      std::set<std::pair<int, int>> seen;
      int path = 0;
      for (const POS& c : g.allPos) {
        seen.insert({c.x, c.z});
        // A cell may be a wall, a path cell or neither, but not both at once.
        EXPECT_FALSE(c.filled && c.done) << c.x << "," << c.z;
        const bool border = c.x == 0 || c.z == 0 || c.x == g.sizeX - 1 || c.z == g.sizeZ - 1;
        if (border) {
          EXPECT_TRUE(c.filled) << "border cell " << c.x << "," << c.z;
        }
        if (c.done) ++path;
      }
      // The set drops duplicates, so together with the size check above this shows that each
      // coordinate occurs once.
      EXPECT_EQ(static_cast<int>(seen.size()), cells);
      ASSERT_NE(cellAt(1, 1), nullptr);
      EXPECT_TRUE(cellAt(1, 1)->done);

      EXPECT_EQ(countTagged(*world_, "floor"), cells);
      // The counter is shared by all clones of the floor template, so floors laid for a rejected
      // attempt would push it above the cell count.
      EXPECT_EQ(*scene_.floorClones, cells) << "only the grid that stands is laid out";
      // One less than the path, because the start cell (1, 1) holds the ball instead of a colour
      // cell.
      EXPECT_EQ(countTagged(*world_, "floorColor"), path - 1);
      // Each cell except the start gets either a block or a colour cell, so on 80 cells the two
      // add up to 79.
      EXPECT_EQ(countTagged(*world_, "block") + countTagged(*world_, "floorColor"), cells - 1);
      EXPECT_EQ(countTagged(*world_, "Player"), 1);

      const int tries = attempts();
      EXPECT_GE(tries, 1);
      EXPECT_LE(tries, 20);
      // The twentieth attempt stands whatever its share, so the share is checked on earlier ones
      // only. With integer division, 28 of 80 cells give 35 and pass, while 27 give 33 and fail.
      if (tries < 20) {
        EXPECT_GE(path * 100 / cells, 35) << "accepted below the share";
      }
    }
  }
}

TEST_F(Generation, AttemptsStopAtTwentyAndTheLastStands) {
  tp::prefs().setInt("LVL", 3);
  // No grid can have 101 percent path, so all the attempts are used up.
  generate(11, 101);  // no grid can pass
  EXPECT_EQ(attempts(), 20);
  EXPECT_EQ(countTagged(*world_, "floor"), 80);
  EXPECT_EQ(countTagged(*world_, "block") + countTagged(*world_, "floorColor"), 79);
  // One percent is met by a single path cell: 1 * 100 / 80 = 1.
  generate(11, 1);  // any grid passes
  EXPECT_EQ(attempts(), 1);
}

TEST_F(Generation, ObjectsStandWhereTheirCellsAre) {
  tp::prefs().setInt("LVL", 1);
  generate(5);
  for (tp::SceneObject* o : world_->findAllWithTag("block")) {
    EXPECT_FLOAT_EQ(o->position().y, -0.35f);
    // Objects stand at whole cell coordinates, so the casts lose nothing.
    const POS* c = cellAt(static_cast<int>(o->position().x), static_cast<int>(o->position().z));
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->done);
    EXPECT_EQ(o->parent(), scene_.mainBlock);
  }
  for (tp::SceneObject* o : world_->findAllWithTag("floorColor")) {
    EXPECT_FLOAT_EQ(o->position().y, -0.5f);
    const int x = static_cast<int>(o->position().x), z = static_cast<int>(o->position().z);
    EXPECT_TRUE(scene_.generator->IsPathPosition(x, z));
    EXPECT_FALSE(x == 1 && z == 1);
  }
  for (tp::SceneObject* o : world_->findAllWithTag("floor")) EXPECT_FLOAT_EQ(o->position().y, -0.51f);
  tp::SceneObject* ball = world_->findWithTag("Player");
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->position(), tp::Vec3(1, -0.35f, 1));
  EXPECT_EQ(scene_.generator->player, ball);
  // Locked until the scene releases it.
  EXPECT_FALSE(scene_.input->canMove);
  EXPECT_TRUE(scene_.input->WaitingMap);
  scene_.generator->StartGameControls();
  EXPECT_TRUE(scene_.input->canMove);
  EXPECT_FALSE(scene_.input->WaitingMap);
}

TEST_F(Generation, FirstRunUsesTheGentleWalkAndShowsTheHintOnlyThen) {
  ASSERT_FALSE(tp::prefs().hasKey("LVL"));
  bool hintSeen = false;
  for (std::uint64_t seed = 1; seed <= 40 && !hintSeen; ++seed) {
    // New prefs for each seed, because the run before stored a level and would end the first-run
    // state.
    tp::installPrefs(tp::PrefStore::openInMemory());
    generate(seed);
    EXPECT_EQ(tp::prefs().getInt("LVL"), 1);
    EXPECT_EQ(scene_.generator->breakPathChance, 1);
    EXPECT_TRUE(log_.contains("First_LVL"));
    const bool wall = !scene_.generator->IsPathPosition(6, 3);
    int shown = 0;
    for (tp::SceneObject* o : world_->findAllWithTag("block")) {
      tp::SceneObject* hint = o->child(0);
      ASSERT_NE(hint, nullptr);
      if (hint->activeSelf()) {
        ++shown;
        EXPECT_EQ(o->position(), tp::Vec3(6, -0.35f, 3));
      }
    }
    EXPECT_EQ(shown, wall ? 1 : 0);
    // The search ends at the first seed with a wall at (6, 3); seeds before it have checked that a
    // path cell there shows no hint.
    hintSeen = wall;
  }
  EXPECT_TRUE(hintSeen) << "no first-run level had a wall at (6, 3)";

  // The next load finds the key: the scene's chance applies and no hint shows.
  log_.clear();
  // The prefs are those of the last first run, which now hold level 1.
  generate(3);
  EXPECT_EQ(scene_.generator->breakPathChance, 10);
  EXPECT_FALSE(log_.contains("First_LVL"));
  for (tp::SceneObject* o : world_->findAllWithTag("block")) EXPECT_FALSE(o->child(0)->activeSelf());
}

TEST_F(Generation, ForcedLevelIsStoredOnEveryStart) {
  tp::prefs().setInt("LVL", 30);
  tp::Random::seed(1);
  world_ = std::make_unique<tp::World>();
  scene_ = maze_test::buildMazeScene(*world_);
  // The forced level must be set before the first frame, where it replaces the stored 30.
  scene_.generator->forcedLvl = 7;
  world_->frame();
  EXPECT_EQ(tp::prefs().getInt("LVL"), 7);
  EXPECT_EQ(scene_.generator->sizeX, 10);
  EXPECT_EQ(scene_.generator->sizeZ, 8);
}

TEST_F(Generation, StartUpResetsTheRewardStatusAndSetsTheTimeScale) {
  tp::prefs().setInt("LVL", 2);
  // A leftover status from an earlier session, which start-up must clear.
  tp::prefs().setInt("REWARD_STATUS", -1);
  tp::Random::seed(2);
  world_ = std::make_unique<tp::World>();
  scene_ = maze_test::buildMazeScene(*world_);
  scene_.generator->gameSpeed = 1.5f;
  world_->frame();
  EXPECT_EQ(tp::prefs().getInt("REWARD_STATUS"), 0);
  EXPECT_FLOAT_EQ(world_->timeScale(), 1.5f);
  EXPECT_EQ(mapGenerator::instance, scene_.generator);
  EXPECT_EQ(controls::instance, scene_.input);
}

TEST_F(Generation, FlowerPointsAreRecordedTwoSecondsAfterStartUp) {
  tp::prefs().setInt("LVL", 4);
  generate(9);
  const int colourCells = countTagged(*world_, "floorColor");
  // With the frame run by generate() this makes 119 frames, just under two seconds. The two frames
  // below bring it to 121, just past the mark.
  world_->runFrames(118);
  EXPECT_TRUE(scene_.generator->Floorobj.empty());
  world_->runFrames(2);
  // One point for each colour cell, plus the ball's start, which comes first.
  ASSERT_EQ(static_cast<int>(scene_.generator->Floorobj.size()), colourCells + 1);
  EXPECT_EQ(scene_.generator->Floorobj.front(), tp::Vec3(1, -0.35f, 1));
}

TEST_F(Generation, WatchModeEndsWithTheSameLayout) {
  tp::prefs().setInt("LVL", 1);
  tp::Random::seed(21);
  world_ = std::make_unique<tp::World>();
  scene_ = maze_test::buildMazeScene(*world_);
  scene_.generator->Simulation = true;
  scene_.generator->SimulationDelay = 0;
  scene_.generator->minimalSizeMap = 1;  // the first attempt stands
  world_->frame();
  // The walk is still under way: the border walls stand at height 0, no floor yet.
  EXPECT_EQ(countTagged(*world_, "floor"), 0);
  EXPECT_GT(countTagged(*world_, "block"), 0);
  // The walk is spread over many frames, so the test waits for all 80 floors and the input lock
  // instead of a fixed number of frames.
  ASSERT_TRUE(world_->runUntil([&] { return countTagged(*world_, "floor") == 80 && scene_.input->WaitingMap; }, 20000));
  world_->runFrames(5);
  const mapGenerator& g = *scene_.generator;
  int path = 0;
  for (const POS& c : g.allPos) path += c.done ? 1 : 0;
  EXPECT_EQ(static_cast<int>(g.allPos.size()), 80);
  EXPECT_EQ(countTagged(*world_, "floorColor"), path - 1);
  int laidOut = 0;
  // Blocks put up during the walk stand at height 0 and those of the final layout at -0.35, so the
  // height tells them apart.
  for (tp::SceneObject* o : world_->findAllWithTag("block")) laidOut += o->position().y == -0.35f ? 1 : 0;
  EXPECT_EQ(laidOut, 80 - path);
}

}  // namespace
