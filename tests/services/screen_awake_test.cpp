// The screen stays on while a game is in play, the computer's turns included, and is let
// go on every pause and panel: a phone then dims as it would for any other app.
#include <gtest/gtest.h>

#include <functional>

#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/render/screen_awake.h"
#include "platform/ui/ui_button.h"
#include "robustness/app_harness.h"
#include "tower/game_controller.h"
#include "tower/interface_controller.h"

namespace {

using robustness::AppHarness;
using robustness::headlessOptions;

// ASSERT_NE needs a function that returns nothing, and on failure it leaves only this helper, not
// the test that called it. No frame is run here: the caller runs one before it reads `wanted()`.
void press(const tp::World& world, const char* canvas, const char* path) {
  tp::SceneObject* o = world.find(canvas)->findChild(path);
  ASSERT_NE(o, nullptr) << path;
  o->get<tp::UiButton>()->activate();
}

// Follows one level from the splash to the completed panel, with a frame after each change for the
// game to renew or drop its hold on the screen.
TEST(ScreenAwake, TheMazeHoldsTheScreenOnOnlyWhileTheBallIsThePlayers) {
  AppHarness app(headlessOptions("maze", 5));
  EXPECT_FALSE(tp::ScreenAwake::wanted()) << "on the splash";
  ASSERT_TRUE(app.world.runUntil([&] { return app.inGameplay() && app.world.findWithTag("mapGenerator"); }, 600));
  mapGenerator& g = *app.world.findWithTag("mapGenerator")->get<mapGenerator>();
  // Both conditions are needed: together they pick the stretch when the maze is built but the ball
  // is still held for the intro.
  ASSERT_TRUE(app.world.runUntil([&] { return g.layoutFinished() && g.controles->WaitingMap; }, 600));
  app.world.frame();
  EXPECT_FALSE(tp::ScreenAwake::wanted()) << "during the level's intro";
  ASSERT_TRUE(app.world.runUntil([&] { return !g.controles->WaitingMap; }, 600));
  app.world.frame();
  EXPECT_TRUE(tp::ScreenAwake::wanted()) << "in play";

  // Must be called in play and leaves the game in play, which the second check proves, so further
  // panels can be added in any order.
  const auto shownThenBack = [&](const char* what, const std::function<void()>& show, const std::function<void()>& back) {
    show();
    app.world.frame();
    EXPECT_FALSE(tp::ScreenAwake::wanted()) << what;
    back();
    app.world.frame();
    EXPECT_TRUE(tp::ScreenAwake::wanted()) << "back in play from " << what;
  };
  shownThenBack("paused", [&] { press(app.world, "Interface", "MainMenu/Pause"); },
                [&] { press(app.world, "Interface", "Pause/Card/Resume"); });
  // The same call opens and closes the skins, so it stands for both steps.
  shownThenBack("on the skins", [&] { g.ShowOrHidePanelSkins(); }, [&] { g.ShowOrHidePanelSkins(); });
  // The shop is opened from the maze's own canvas but closed by a button on another one,
  // `ShopCanvas`.
  shownThenBack("in the character shop", [&] { press(app.world, "Interface", "MainMenu/Services/ShopButton"); },
                [&] { press(app.world, "ShopCanvas", "CharacterShop/Card/Done"); });

  g.PartidaCompletada(true);
  ASSERT_TRUE(app.world.runUntil([&] { return g.panelCompleted->activeSelf(); }, 60 * 30));
  EXPECT_FALSE(tp::ScreenAwake::wanted()) << "on the completed panel";
}

// Follows the tower from its setup through the player's turn, the computer's turn and a pause,
// then back to the setup.
TEST(ScreenAwake, TheTowerHoldsItThroughTheComputersTurnsAndLetsGoOnItsPanels) {
  AppHarness app(headlessOptions("tower", 5));
  ASSERT_TRUE(app.world.runUntil([&] { return app.inGameplay() && app.world.findWithTag("interfaceController"); }, 600));
  interfaceController& c = *app.world.findWithTag("interfaceController")->get<interfaceController>();
  gameController& gc = *c.gc;
  app.world.frame();
  EXPECT_FALSE(tp::ScreenAwake::wanted()) << "on the setup";

  c.StartGame(false);
  app.world.frame();
  // The lesson isn't certain to come up, so both ways are allowed for. When it does, the second
  // call puts it away, and the game must then reach Playing either way.
  if (c.panelTutorial->activeSelf()) {
    EXPECT_FALSE(tp::ScreenAwake::wanted()) << "during the lesson";
    c.ShowPanelTutorial();
  }
  app.world.frame();
  ASSERT_EQ(gc.gameStatus, GameStatus::Playing);
  EXPECT_TRUE(tp::ScreenAwake::wanted()) << "the player's turn";

  // Ends the player's turn by hand, without a move, so that the next seat is the computer's.
  gc.TurnFinished(false);
  app.world.frame();
  ASSERT_TRUE(gc.computerSeat(gc.player)) << "one player against the computer by default";
  // Watches at most 120 frames, or 2 s. The turn is looked at after each frame and before the
  // check, so the frame in which it passes back or the game ends isn't judged.
  for (int i = 0; i < 120; ++i) {
    app.world.frame();
    if (!gc.computerSeat(gc.player) || gc.gameStatus != GameStatus::Playing) break;
    ASSERT_TRUE(tp::ScreenAwake::wanted()) << "the computer's turn, frame " << i;
  }

  c.ShowPanelOptions();
  app.world.frame();
  EXPECT_FALSE(tp::ScreenAwake::wanted()) << "paused";
  c.ShowGamePanel();
  app.world.frame();
  // The state is asserted first, so a failure of the next check can't be put down to a game that
  // never resumed.
  ASSERT_EQ(gc.gameStatus, GameStatus::Playing);
  EXPECT_TRUE(tp::ScreenAwake::wanted()) << "back in play";

  c.ShowConfigPanel();
  app.world.frame();
  EXPECT_FALSE(tp::ScreenAwake::wanted()) << "back on the setup";
}

}  // namespace
