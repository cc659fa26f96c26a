/*
 * Runs a gameController in a plain World with no interface, building towers from a single inactive
 * template block. The tests change Core::Config, call RefreshInitialScene through rebuild() or
 * start a game with InitNewGame, and then read back allBlocks and the controller's counters.
 * Core::Config is shared and outlives each test's world, so SetUp has to reset it first.
 * Orientation carries over between builds, which makes the order of rebuilds matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/core.h"
#include "platform/engine/world.h"
#include "tower/block_controller.h"
#include "tower/game_config.h"
#include "tower/game_controller.h"
#include "tower/tower_world.h"

namespace {

// A controller and a bare block template (w = 1, h = 0.5), without the rest of the scene.
class TowerBuild : public ::testing::Test {
 public:
  void SetUp() override {
    tower_test::freshStore();
    Core::Config = gameConfig{};
    tp::SceneObject& block = world.create("Block");
    block.setTag("block");
    block.setLocalScale({3, kH, kW});
    block.add<blockController>();
    block.setActive(false);
    tp::SceneObject& o = world.create("GameController");
    o.setTag("GameController");
    gc = &o.add<gameController>();
    gc->blockObj = &block;
  }
  void rebuild() {
    gc->RefreshInitialScene(nullptr, nullptr, nullptr);
    world.frame();  // the old blocks go at the end of the frame
  }
  // kW is also the step between neighbours on a floor and kH the step between floors, so the
  // expected positions follow from these two.
  static constexpr float kW = 1.5f, kH = 0.5f;
  tp::World world;
  gameController* gc = nullptr;
};

TEST_F(TowerBuild, FloorsOfThreeCrosswiseAroundTheTowerAxis) {
  for (int floors : {1, 12, 13}) {
    SCOPED_TRACE(floors);
    Core::Config.initFloors = floors;
    // Without this the next tower would start from what the last one left, such as 1 after the
    // single floor, and even floors would lie the other way.
    gc->orientation = 0;
    rebuild();
    ASSERT_EQ(gc->allBlocks.size(), static_cast<std::size_t>(3 * floors));
    EXPECT_EQ(gc->floorsReached, floors);
    // For 12 floors this is 9.5 * 0.5 = 4.75; a single floor gives a negative limit, -0.75.
    EXPECT_FLOAT_EQ(gc->maxHeightAllowedToMove, (floors - 2.5f) * kH);
    // The orientation flips once per floor, so from 0 it ends at 1 after 13 floors and at 0 after
    // 12.
    EXPECT_EQ(gc->orientation, floors % 2);
    for (std::size_t n = 0; n < gc->allBlocks.size(); ++n) {
      const tp::SceneObject& b = *gc->allBlocks[n];
      const auto& bc = *b.get<blockController>();
      const int floor = static_cast<int>(n / 3), k = static_cast<int>(n % 3);
      EXPECT_EQ(bc.floorIndex, floor);
      EXPECT_EQ(bc.floorPos, k + 1);
      const bool even = floor % 2 == 0;  // laid with orientation 0: spread along x, turned 90
      // The middle block, k = 1, has x = z = 1.5 on every floor, which is the tower axis. Block 5,
      // for example, is k = 2 on floor 1 and belongs at (1.5, 0.5, 3).
      const tp::Vec3 want = even ? tp::Vec3{k * kW, floor * kH, kW} : tp::Vec3{kW, floor * kH, k * kW};
      EXPECT_NEAR(tp::distance(b.position(), want), 0, 1e-5f) << "block " << n;
      // The long axis (local x) runs along z on even floors and along x on odd ones.
      const tp::Vec3 axis = b.right();
      // The absolute value accepts a block facing either way along its axis.
      EXPECT_NEAR(std::fabs(even ? axis.z : axis.x), 1, 1e-5f) << "block " << n;
    }
  }
}

TEST_F(TowerBuild, TheOrientationCarriesFromOneBuildToTheNext) {
  struct Case {
    int floors;
    bool sameBottom;
  };
  // Eleven flips leave the second tower starting crosswise to the first; twelve bring the
  // orientation back to where it began.
  for (Case c : {Case{11, false}, Case{12, true}}) {
    SCOPED_TRACE(c.floors);
    Core::Config.initFloors = c.floors;
    rebuild();
    // Copied before the second rebuild, which removes this block.
    const tp::Vec3 first = gc->allBlocks.front()->right();
    rebuild();
    const tp::Vec3 second = gc->allBlocks.front()->right();
    // Parallel axes give 1 and crosswise ones 0, so 0.5 tells them apart whichever way the blocks
    // face.
    EXPECT_EQ(std::fabs(tp::dot(first, second)) > 0.5f, c.sameBottom);
  }
}

TEST_F(TowerBuild, FewerThanOneFloorBuildsTwelve) {
  Core::Config.initFloors = 0;
  rebuild();
  EXPECT_EQ(gc->allBlocks.size(), 36u);
  // Follows the floors really built, not the configured 0.
  EXPECT_EQ(gc->floorsReached, 12);
}

TEST_F(TowerBuild, ExactlyTheModeObjectOfTheModeIsActive) {
  tp::SceneObject& boom = world.create("Boom");
  tp::SceneObject& classic = world.create("Classic");
  // The mode picks the entry by position, so Classic takes the second one.
  gc->floorsModes = {&boom, &classic};
  Core::Config.mode = gameMode::Classic;
  rebuild();
  EXPECT_FALSE(boom.activeSelf());
  EXPECT_TRUE(classic.activeSelf());
  // Classic now points past the end of the list, which must be neither read nor answered with the
  // first entry.
  gc->floorsModes = {&boom};  // no entry for the mode: none active
  rebuild();
  EXPECT_FALSE(boom.activeSelf());
}

TEST_F(TowerBuild, NewBlocksOnTopFillTheSlotsInOrderAndOpenACrosswiseFloor) {
  Core::Config.initFloors = 10;
  rebuild();
  // Resets the slot count and takes floorsReached from the configuration, so the first new block
  // starts a fresh floor.
  gc->InitNewGame();
  const int orientation = gc->orientation;
  std::vector<int> slots;
  for (int i = 0; i < 4; ++i) {
    // No frame runs before the next line reads allBlocks, so the routine has to add its block by
    // the time startRoutine returns.
    gc->startRoutine(gc->NewSpawnAtTop());
    slots.push_back(gc->allBlocks.back()->get<blockController>()->floorPos);
  }
  EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(gc->qtyInRow, 1);
  EXPECT_EQ(gc->floorsReached, 11);
  EXPECT_NE(gc->orientation, orientation);
  const tp::SceneObject& fourth = *gc->allBlocks.back();
  const tp::SceneObject& third = *gc->allBlocks[gc->allBlocks.size() - 2];
  // Floors 0 to 9 were built and three new blocks fill floor 10, so the fourth opens floor 11 at
  // height 5.5. The movement limit follows it to 5.5 - 0.75 = 4.75.
  EXPECT_EQ(fourth.get<blockController>()->floorIndex, 11);
  EXPECT_FLOAT_EQ(fourth.position().y, 11 * kH);
  EXPECT_NEAR(tp::dot(fourth.right(), third.right()), 0, 1e-5f);
  EXPECT_FLOAT_EQ(gc->maxHeightAllowedToMove, 11 * kH - 1.5f * kH);
}

TEST_F(TowerBuild, InitNewGameForEachConfiguration) {
  struct Case {
    int players;
    bool alone;
    int playersAfter;
  };
  // One player is raised to two unless playing alone; larger counts stay as they are.
  for (Case c : {Case{1, false, 2}, Case{1, true, 1}, Case{3, false, 3}}) {
    Core::Config.players = c.players;
    Core::Config.playAlone = c.alone;
    Core::Config.mode = gameMode::Classic;
    // Leftovers of an earlier game, so that the zeros checked below prove a reset.
    gc->blocksDiscard = 5;
    gc->qtyInRow = 2;
    gc->ticTacDone = true;
    gc->InitNewGame();
    EXPECT_EQ(Core::Config.players, c.playersAfter);
    EXPECT_EQ(gc->gameStatus, GameStatus::Playing);
    EXPECT_EQ(gc->player, 1);
    EXPECT_EQ(gc->blocksDiscard, 0);
    EXPECT_EQ(gc->qtyInRow, 0);
    EXPECT_FALSE(gc->ticTacDone);
    EXPECT_EQ(gc->floorsReached, Core::Config.initFloors);
    // Classic mode sets no time for a blast, which reads as -1.
    EXPECT_EQ(gc->explodeOn, -1);
  }
}

TEST_F(TowerBuild, TheBombIsSetBetween75And150RealSecondsAhead) {
  world.frame();
  EXPECT_EQ(gc->minGameTime, 262);
  EXPECT_EQ(gc->maxGameTime, 525);
  Core::Config.mode = gameMode::Boom;
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 400; ++i) {
    gc->InitNewGame();
    const float ahead = gc->explodeOn - tp::Time::time();
    // Draws are whole numbers and the upper limit is exclusive, so 524 is the largest allowed.
    EXPECT_EQ(ahead, std::floor(ahead));
    lo = std::min(lo, ahead);
    hi = std::max(hi, ahead);
  }
  EXPECT_GE(lo, 262);
  EXPECT_LE(hi, 524);
  // If the 400 draws are spread evenly over the 263 values, missing the lowest 18 or the highest
  // 19 is practically impossible.
  EXPECT_LT(lo, 280);  // the draws cover the range
  EXPECT_GT(hi, 505);
}

TEST_F(TowerBuild, DestroyMeForgetsTheBlockAndRemovesIt) {
  rebuild();
  // A Ref turns false once its object is gone, where a raw pointer would dangle. The list shrinks
  // at once, but the object is checked only after a frame.
  tp::Ref<tp::SceneObject> b(gc->allBlocks[4]);
  gc->DestroyMe(b.get());
  EXPECT_EQ(gc->allBlocks.size(), 35u);
  world.frame();
  EXPECT_FALSE(b);
}

}  // namespace
