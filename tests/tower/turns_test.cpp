/*
 * Checks the turn rules of the tower game: who plays next, when coins are paid, which blocks the
 * computer may take and what ends the game. The tests call TurnFinished, TurnCPU, cpuMayTake or
 * contactBegin directly instead of playing through input, then compare the player, the stored
 * coins, the running routines or the finish panel. SetUp builds the scene, and settings such as
 * the number of players are written before startGame.
 */
#include <gtest/gtest.h>

#include "platform/prefs/pref_store.h"
#include "tower/show_text_for_seconds.h"
#include "tower/floor_controller.h"
#include "tower/tower_scene_fixture.h"

namespace tower_test {
namespace {

class Turns : public TowerSceneTest {
 public:
  void SetUp() override {
    TowerSceneTest::SetUp();
    build();
  }
  // Keeps only the blocks of `floor` in the given slots.
  void keepSlots(int floor, std::initializer_list<int> slots) {
    // Slots count from 1 while floors count from 0, so keepSlots(3, {2}) destroys slots 1 and 3 of
    // the fourth floor.
    for (int slot : {1, 2, 3})
      if (std::find(slots.begin(), slots.end(), slot) == slots.end()) gc().DestroyMe(block(floor, slot));
  }
};

TEST_F(Turns, ThreePlayersTakeTurnsWithTheComputerAsPlayerTwo) {
  Core::Config.players = 3;
  startGame(0.1f);
  tp::prefs().setInt("COINS", 0);
  struct Step {
    bool ignorePoints;
    int player;
    int coins;
    bool computerPlays;
  };
  // The coins are running totals, not awards: 0 + 2 = 2, the ignored turn leaves 2, then 4 and 6.
  // The player goes 1, 2, 3, 1, 2, and the computer starts whenever 2 comes up.
  const Step steps[] = {{false, 2, 2, true}, {true, 3, 2, false}, {false, 1, 4, false}, {false, 2, 6, true}};
  int discards = 0;
  for (const Step& s : steps) {
    const int routines = gc().runningRoutines();
    gc().TurnFinished(s.ignorePoints);
    EXPECT_EQ(gc().player, s.player);
    // The discard count rises on the turn without points too; ignorePoints holds back just the
    // coins.
    EXPECT_EQ(gc().blocksDiscard, ++discards);
    EXPECT_EQ(tp::prefs().getInt("COINS"), s.coins);
    EXPECT_EQ(gc().runningRoutines() > routines, s.computerPlays);
    // Ends the computer's routine, so the next step starts with no turn in progress and the test
    // alone finishes turns.
    gc().stopAllRoutines();
  }
}

TEST_F(Turns, AlonePlayerOneKeepsEveryTurnAndNoComputerPlays) {
  Core::Config.playAlone = true;
  startGame(0.1f);
  for (int i = 0; i < 3; ++i) {
    gc().TurnFinished(false);
    EXPECT_EQ(gc().player, 1);
    EXPECT_EQ(gc().runningRoutines(), 0);
  }
  EXPECT_EQ(gc().blocksDiscard, 3);
  // The label shows the award of one turn, not a sum: three paid turns still read "+2", not "+6".
  EXPECT_EQ(ui().addCoin->text->text, "+2");
}

TEST_F(Turns, TheComputerTakesOnlyWhatItsSafetyRuleAllows) {
  startGame(0.1f);
  keepSlots(1, {2, 3});  // middle and one side
  keepSlots(2, {1, 3});  // both sides, no middle
  keepSlots(3, {2});     // the middle alone
  frames(1);
  struct Case {
    int floor, slot;
    bool may;
  };
  // Floor 0 is full, so each slot may go. Floor 1 may lose its side because the middle stays, but
  // not its middle, which would leave one side. The last two cases are refused although keepSlots
  // never thinned the top two floors.
  const int top = Core::Config.initFloors - 1;
  for (Case c : {Case{0, 1, true}, Case{0, 2, true}, Case{0, 3, true}, Case{1, 3, true}, Case{1, 2, false},
                 Case{2, 1, false}, Case{2, 3, false}, Case{3, 2, false}, Case{top - 1, 2, false},
                 Case{top, 1, false}}) {
    tp::SceneObject* b = block(c.floor, c.slot);
    ASSERT_NE(b, nullptr) << c.floor << "/" << c.slot;
    EXPECT_EQ(gc().cpuMayTake(*b), c.may) << "floor " << c.floor << " slot " << c.slot;
  }
}

TEST_F(Turns, TheComputerPushesABlockOutAlongItsOwnXAndPassesTheTurnWithoutCoins) {
  startGame(1.5f);
  tp::prefs().setInt("COINS", 40);
  std::vector<tp::Vec3> before;
  for (tp::SceneObject* o : gc().allBlocks) before.push_back(o->position());
  // A copy, so the search below walks the same blocks even if the turn changes gc().allBlocks.
  const auto blocks = gc().allBlocks;
  gc().TurnFinished(true);  // as if player 1 had pulled, without coins
  ASSERT_EQ(gc().player, 2);
  // Finds the block that started to move.
  blockController* pushed = nullptr;
  for (int i = 0; i < 200 && !pushed; ++i) {
    frames(1);
    for (tp::SceneObject* o : blocks)
      if (o->get<blockController>()->pickedUp) pushed = o->get<blockController>();
  }
  ASSERT_NE(pushed, nullptr);
  tp::SceneObject& o = pushed->object();
  // Position and axis are read in the frame the block is picked up, so later turning or falling
  // cannot change the direction that the push is measured against.
  const tp::Vec3 start = o.position();
  const tp::Vec3 axis = o.right();
  w->world.runUntil([&] { return gc().player != 2; }, 300);
  EXPECT_EQ(gc().player, 1);
  EXPECT_TRUE(pushed->falling);
  EXPECT_EQ(pushed->touchedObjects, 0);
  const tp::Vec3 moved = o.position() - start;
  // The dot product keeps the part of the movement along the block's own axis, so the drop does
  // not count towards the 2.5 units.
  EXPECT_GT(tp::dot(moved, axis), 2.5f);  // out towards its +x side
  EXPECT_EQ(tp::prefs().getInt("COINS"), 40);
  w->runReal(1);
  EXPECT_EQ(gc().allBlocks.size(), 36u);  // replaced on top
}

TEST_F(Turns, AComputerWithNoBlockToDrawEndsItsTurnWithoutMoving) {
  startGame(0.1f);
  // Loops over a copy, because DestroyMe may take blocks out of gc().allBlocks during the loop.
  for (tp::SceneObject* o : std::vector<tp::SceneObject*>(gc().allBlocks)) gc().DestroyMe(o);
  gc().player = 2;
  gc().startRoutine(gc().TurnCPU());
  w->runReal(1);
  // The routine ends without passing the turn on, so the player is still 2.
  EXPECT_EQ(gc().player, 2);
  EXPECT_EQ(gc().runningRoutines(), 0);
}

TEST_F(Turns, ABlockOnTheGroundEndsTheGameUnlessJustReleasedOrDiscarded) {
  startGame(0.5f);
  tp::SceneObject* ground = w->world.find("Ground");
  struct Case {
    bool falling, fallingWrong, ends;
  };
  // The loop resets gameStatus but does not hide panelFinish, so the case that ends the game has
  // to stay last.
  for (Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    gc().gameStatus = GameStatus::Playing;
    tp::SceneObject* b = block(0, 1);
    b->get<blockController>()->falling = c.falling;
    b->get<blockController>()->fallingWrong = c.fallingWrong;
    ground->get<floorController>()->contactBegin(*b);
    EXPECT_EQ(gc().gameStatus == GameStatus::Finished, c.ends);
    EXPECT_EQ(ui().panelFinish->activeSelf(), c.ends);
  }
}

}  // namespace
}  // namespace tower_test
