// The end of a game: what a late release, the way back to setup and the finish panel do,
// and who the panel says brought the tower down.
#include <gtest/gtest.h>

#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_button.h"
#include "tower/show_text_for_seconds.h"
#include "tower/tower_scene_fixture.h"

namespace tower_test {
namespace {

class GameEnd : public TowerSceneTest {
 public:
  void SetUp() override {
    TowerSceneTest::SetUp();
    build();
  }
  int coins() const { return tp::prefs().getInt("COINS"); }
  // Stops a computer turn that a pass of the turn started, so tests pick each pull.
  void passTurn(bool computer) {
    gc().TurnFinished(computer);
    gc().stopAllRoutines();
  }
};

TEST_F(GameEnd, AReleaseAfterTheEndPaysNothingAndPassesNoTurn) {
  startGame();
  tp::SceneObject& b = *block(3, 2);
  const tp::Vec2 p = liftAndSlide(b, 3.2f, true);
  auto& bc = *b.get<blockController>();
  ASSERT_EQ(bc.touchedObjects, 0);  // free: a release now would pull it out
  const int before = coins();
  gc().GameOver();
  const std::string finish = ui().finishBlocks->text;
  touchEnd(p);
  frames(3);
  EXPECT_EQ(coins(), before);
  EXPECT_EQ(gc().player, 1);
  EXPECT_EQ(gc().blocksDiscard, 0);
  EXPECT_FALSE(bc.falling);
  EXPECT_EQ(gc().runningRoutines(), 0) << "no computer turn after the end";
  EXPECT_EQ(ui().finishBlocks->text, finish);
  // The computer's push that ends after the end passes nothing either.
  gc().TurnFinished(true);
  EXPECT_EQ(gc().player, 1);
  EXPECT_EQ(gc().runningRoutines(), 0);
}

// A "+2" still showing when the game ends is gone from the next game at once, whichever
// way the player goes on.
TEST_F(GameEnd, ALastPlusTwoIsClearedWhenTheGameEnds) {
  enum class Way { PlayAgain, SetupAndStart, BackToSetupFromThePause };
  for (const Way way : {Way::PlayAgain, Way::SetupAndStart, Way::BackToSetupFromThePause}) {
    SCOPED_TRACE(static_cast<int>(way));
    Core::Config.playAlone = true;
    startGame();
    tp::SceneObject& b = *block(3, 2);
    touchEnd(liftAndSlide(b, 3.2f, true));
    w->runReal(0.6f);  // the "+2" is fading in
    tp::UiText& plus = *ui().addCoin->text;
    ASSERT_EQ(plus.text, "+2");
    ASSERT_GT(plus.color.a, 0.2f);
    if (way == Way::BackToSetupFromThePause) {
      ui().ShowPanelOptions();
      ui().ShowConfigPanel();
    } else {
      gc().GameOver();
      frames(1);
      if (way == Way::SetupAndStart) ui().ShowConfigPanel();
    }
    Core::Config.playAlone = true;
    ui().StartGame(way == Way::PlayAgain);
    frames(1);
    EXPECT_EQ(plus.color.a, 0) << "nothing earned yet in this game";
    w->runReal(3);
    EXPECT_EQ(plus.color.a, 0);
    ui().ShowConfigPanel();
  }
}

TEST_F(GameEnd, TheFinishPanelPaysOnlyThePullsOfPeople) {
  struct Case {
    const char* name;
    int players;
    bool computerPlays;
    std::vector<bool> pulls;  // true: a pull the computer made
    const char* blocksText;
  };
  const Case cases[] = {
      {"one against the computer", 1, true, {false, true, false, true}, "You moved 2 blocks = 4"},
      {"one block against the computer", 1, true, {false, true}, "You moved 1 block = 2"},
      {"none against the computer", 1, true, {}, "You moved 0 blocks = 0"},
      {"alone", 1, false, {false}, "You moved 1 block = 2"},
      // Several people at one device: each seat a person plays, with its own pulls.
      {"three with the computer", 3, true, {false, true, false, false},
       "Player 1 moved 2 blocks = 4\nPlayer 3 moved 1 block = 2"},
      {"three people", 3, false, {false, false, false},
       "Player 1 moved 1 block = 2\nPlayer 2 moved 1 block = 2\nPlayer 3 moved 1 block = 2"},
      {"two people, one pulls twice", 2, false, {false, false, false},
       "Player 1 moved 2 blocks = 4\nPlayer 2 moved 1 block = 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setUpSeats(c.players, c.computerPlays);
    if (std::string(c.name) == "alone") Core::Config.playAlone = true;
    startGame(0.1f);
    for (bool computer : c.pulls) passTurn(computer);
    gc().GameOver();
    EXPECT_EQ(ui().finishBlocks->text, c.blocksText);
    EXPECT_EQ(ui().coinsOnHold, 2 * gc().humanDiscards);  // no floors were built
  }
}

TEST_F(GameEnd, BackToSetupFromThePauseEndsTheGameQuietly) {
  Core::Config.mode = gameMode::Boom;
  startGame();
  gc().TurnFinished(false);  // the computer's turn begins
  ASSERT_GT(gc().runningRoutines(), 0);
  gc().explodeOn = tp::Time::time() + 2;  // the bomb would go off soon
  const int before = coins();
  ui().ShowPanelOptions();
  tp::SceneObject* back = ui().panelOptions->findChild("Card/Setup");
  ASSERT_NE(back, nullptr);
  back->get<tp::UiButton>()->activate();
  EXPECT_TRUE(ui().panelConfig->activeSelf());
  EXPECT_NE(gc().gameStatus, GameStatus::Playing);
  EXPECT_EQ(gc().explodeOn, -1);
  bool finishShown = false, anyMoved = false;
  for (int i = 0; i < 300; ++i) {
    frames(1);
    finishShown = finishShown || ui().panelFinish->activeSelf();
    for (tp::SceneObject* o : gc().allBlocks) anyMoved = anyMoved || o->get<blockController>()->pickedUp;
  }
  EXPECT_FALSE(finishShown);
  EXPECT_FALSE(anyMoved) << "the computer played on behind the setup panel";
  EXPECT_EQ(coins(), before);
  EXPECT_EQ(gc().allBlocks.size(), 36u);
  // The next game starts clean.
  startGame(0.1f);
  EXPECT_EQ(gc().gameStatus, GameStatus::Playing);
  EXPECT_EQ(gc().player, 1);
}

TEST_F(GameEnd, TheFinishPanelSaysWhoBroughtTheTowerDown) {
  struct Case {
    const char* name;
    int players;
    bool computerPlays;
    std::vector<bool> pulls;  // true: a pull the computer made
    float waitAfter;          // real seconds between the last pull and the fall
    bool bomb;
    const char* text;
  };
  const Case cases[] = {
      {"right after my pull", 1, true, {false}, 0.5f, false, "You knocked the tower over"},
      {"long after my pull, in the computer's turn", 1, true, {false}, 4, false,
       "The computer knocked the tower over"},
      {"right after the computer's pull", 1, true, {false, true}, 0.5f, false, "The computer knocked the tower over"},
      {"player 3 in a game of three", 3, true, {false, true}, 4, false, "Player 3 knocked the tower over"},
      {"player 2 of people only", 3, false, {false, false}, 0.5f, false, "Player 2 knocked the tower over"},
      {"playing alone", 1, false, {}, 0, false, "You knocked the tower over"},
      {"the bomb", 2, true, {false}, 0.5f, true, "The bomb blew the tower apart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setUpSeats(c.players, c.players == 1 || c.computerPlays);
    if (c.players == 1 && !c.computerPlays) Core::Config.playAlone = true;
    startGame(0.1f);
    for (bool computer : c.pulls) passTurn(computer);
    if (c.bomb) gc().explodeOn = tp::Time::time() + 0.01f;
    w->runReal(c.waitAfter);
    if (gc().gameStatus == GameStatus::Playing) gc().GameOver();
    EXPECT_EQ(ui().finishFall->text, c.text);
  }
}

TEST_F(GameEnd, TheComputerNeverTakesABlockOnItsWayOut) {
  startGame(0.1f);
  struct Case {
    const char* name;
    int floor, slot;
    std::function<void(tp::SceneObject&)> leaving;  // done to the block (floor, 1)
    bool may;
  };
  auto fading = [](tp::SceneObject& b) { b.get<blockController>()->falling = true; };
  auto destroyed = [](tp::SceneObject& b) { tp::destroy(b); };
  const Case cases[] = {
      {"the fading block itself", 1, 1, fading, false},
      {"the destroyed block itself", 1, 1, destroyed, false},
      {"the middle of a floor losing a side", 1, 2, fading, false},
      {"the other side, the middle still there", 1, 3, fading, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui().StartGame(true);  // a fresh tower
    frames(1);
    tp::SceneObject* leaving = block(1, 1);
    tp::SceneObject* drawn = block(c.floor, c.slot);
    c.leaving(*leaving);
    EXPECT_EQ(gc().cpuMayTake(*drawn), c.may);
  }
  // With only blocks on their way out to draw from, the computer moves nothing.
  ui().StartGame(true);
  frames(1);
  gc().maxHeightAllowedToMove = 0.1f;  // only the bottom floor may be taken
  for (int slot : {1, 2, 3}) block(0, slot)->get<blockController>()->falling = true;
  gc().player = 1;
  gc().TurnFinished(false);
  w->runReal(1.5f);
  EXPECT_EQ(gc().player, 2);
  for (tp::SceneObject* o : gc().allBlocks) EXPECT_FALSE(o->get<blockController>()->pickedUp);
}

}  // namespace
}  // namespace tower_test
