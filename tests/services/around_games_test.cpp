// The app around its two games, headless and whole: the game choice and the ways back
// to it, the maze's pause, what a purchase says, the final screens' rating and counter.
#include <gtest/gtest.h>

#include <string>

#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/app/date_time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "robustness/app_harness.h"
#include "services/short_notice.h"
#include "tower/interface_controller.h"

namespace {

using robustness::AppHarness;
using robustness::headlessOptions;

// Looks the path up from the named root, so the same button name can be told apart between panels.
// A missing root and a missing child both leave `o` null, and the failure message gives root and
// path together. The reference belongs to the present scene: fetch it again after a scene change.
tp::UiButton& buttonAt(const tp::World& world, const char* root, const char* path) {
  tp::SceneObject* r = world.find(root);
  tp::SceneObject* o = r ? r->findChild(path) : nullptr;
  EXPECT_NE(o, nullptr) << root << "/" << path;
  return *o->get<tp::UiButton>();
}

// Each game is known by a tagged object of its own scene. `inGameplay()` can't tell the two apart,
// so the tests ask these as well.
bool towerShown(const tp::World& world) { return world.findWithTag("GameController") != nullptr; }
bool mazeShown(const tp::World& world) { return world.findWithTag("mapGenerator") != nullptr; }
// The level is laid out and the ball released (the generator has started: its instance is this scene's).
bool mazeInPlay(const tp::World& world) {
  // The order matters: `controls::instance` is followed only once the scene has a generator and
  // the static pointer names that one, not a generator left from an earlier scene.
  tp::SceneObject* g = world.findWithTag("mapGenerator");
  return g && mapGenerator::instance == g->get<mapGenerator>() && !controls::instance->WaitingMap;
}

std::string noticeText(const tp::World& world) {
  // The first notice shown gives its text. With none shown the result is empty, so expecting ""
  // means that nothing is said.
  for (const ShortNotice* n : world.findObjectsOfType<ShortNotice>())
    if (n->shown()) return n->text();
  return "";
}

// In the tap cases the default is the other game, so the game that opens can only come from the
// tap. In the waiting cases nothing is pressed and the default decides.
TEST(GameChoice, ANameOpensItsGameAtOnceAndTheDefaultOpensByItself) {
  struct Case {
    const char* name;
    const char* game;
    const char* tap;  // nothing: wait for the splash's own time
    bool tower;
  };
  for (const Case c : {Case{"tap the tower", "maze", "Tower", true}, Case{"tap the maze", "tower", "Maze", false},
                       Case{"wait, maze", "maze", nullptr, false}, Case{"wait, tower", "tower", nullptr, true}}) {
    SCOPED_TRACE(c.name);
    AppHarness app(headlessOptions(c.game, 1));
    // Three frames bring the splash up and are far short of the 150 after which it opens the
    // default game by itself.
    app.world.runFrames(3);
    ASSERT_FALSE(app.inGameplay());
    if (c.tap) {
      // `activate()` runs the button's action without any touch, and a single frame must be enough
      // for the chosen game to open.
      buttonAt(app.world, "SplashCanvas", (std::string("Games/") + c.tap).c_str()).activate();
      app.world.frame();
      ASSERT_TRUE(app.inGameplay()) << "at once";
    } else {
      // At 60 frames a second 2.5 s are 150 frames. The limit of 160 more catches a splash that
      // opens late, the frame count one that opens early.
      ASSERT_TRUE(app.world.runUntil([&] { return app.inGameplay(); }, 160));
      EXPECT_GE(app.world.frameCount(), 150) << "after its 2.5 s";
    }
    app.world.frame();
    EXPECT_EQ(towerShown(app.world), c.tower);
    EXPECT_EQ(mazeShown(app.world), !c.tower);
  }
}

// One app goes from the choice to the maze, back, to the tower and back again, so whatever a game
// leaves behind would show in the next step.
TEST(GameChoice, BothGamesLeadBackToTheChoiceWhichThenWaitsForATap) {
  AppHarness app(headlessOptions("maze", 1));
  app.world.runFrames(3);
  buttonAt(app.world, "SplashCanvas", "Games/Maze").activate();
  app.world.runFrames(3);
  ASSERT_TRUE(mazeShown(app.world));
  // Pressed without opening the pause first: the button's action doesn't need its panel to be on
  // the screen.
  buttonAt(app.world, "Interface", "Pause/Card/Games").activate();
  app.world.runFrames(2);
  ASSERT_FALSE(app.inGameplay());
  // 300 frames, twice the 150 after which the first splash opens its default, so a countdown
  // started again would have run out.
  app.world.runFrames(60 * 5);
  EXPECT_FALSE(app.inGameplay()) << "back on the choice, nothing opens by itself";

  buttonAt(app.world, "SplashCanvas", "Games/Tower").activate();
  app.world.runFrames(3);
  ASSERT_TRUE(towerShown(app.world));
  buttonAt(app.world, "TowerUI", "PanelConfig/Games").activate();
  app.world.runFrames(2);
  EXPECT_FALSE(app.inGameplay());
  EXPECT_EQ(app.world.timeScale(), 1) << "the choice runs on plain time";
}

TEST(MazePauseScreen, EscapeAndThePauseButtonStopTheGameAndResumeIt) {
  AppHarness app(headlessOptions("maze", 2));
  ASSERT_TRUE(app.world.runUntil([&] { return mazeInPlay(app.world); }, 600));
  tp::SceneObject& panel = *app.world.find("Interface")->findChild("Pause");
  // The key goes down in one frame and up in the next, so that a second call is a new press and
  // not the same key still held.
  const auto escape = [&] {
    app.stack.input->inject().keyDown(tp::Key::Escape);
    app.world.frame();
    app.stack.input->inject().keyUp(tp::Key::Escape);
    app.world.frame();
  };
  escape();
  EXPECT_TRUE(panel.activeSelf());
  // A scale of 0 stops the game's time but not the frames: input is still read, which is how the
  // second Escape can close the panel.
  EXPECT_EQ(app.world.timeScale(), 0);
  EXPECT_FALSE(controls::instance->enabled()) << "no swipes under the pause";
  escape();
  EXPECT_FALSE(panel.activeSelf());
  // Resuming must give back the generator's `gameSpeed`. The last check of this test wants plain 1
  // after the Resume button, so at this level the two have to agree.
  EXPECT_EQ(app.world.timeScale(), mapGenerator::instance->gameSpeed);
  EXPECT_TRUE(controls::instance->enabled());

  buttonAt(app.world, "Interface", "MainMenu/Pause").activate();
  EXPECT_TRUE(panel.activeSelf());
  // The button says what the sound is, from the moment the panel opens.
  const tp::UiText& soundLabel = *panel.findChild("Card/Sound/Label")->get<tp::UiText>();
  // The starting sound isn't assumed: the later expectations follow from what is stored here. From
  // 1 the label reads ON, the first press stores 0 and reads OFF, and the second brings ON back.
  const int sound = tp::prefs().getInt("SOUND_ON");
  EXPECT_EQ(soundLabel.text, sound == 1 ? "♪  SOUND ON" : "♪  SOUND OFF");
  buttonAt(app.world, "Interface", "Pause/Card/Sound").activate();
  EXPECT_EQ(tp::prefs().getInt("SOUND_ON"), sound == 1 ? 0 : 1);
  EXPECT_EQ(soundLabel.text, sound == 1 ? "♪  SOUND OFF" : "♪  SOUND ON");
  buttonAt(app.world, "Interface", "Pause/Card/Sound").activate();
  EXPECT_EQ(soundLabel.text, sound == 1 ? "♪  SOUND ON" : "♪  SOUND OFF");
  buttonAt(app.world, "Interface", "Pause/Card/Resume").activate();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(app.world.timeScale(), 1);
}

// The amounts sit at the edge of the price: 299 points are refused and 300 buy skin 2, 499 coins
// are refused and 500 buy design 1. Each case gets an app of its own, so no purchase carries over.
TEST(Purchases, SayWhenThePlayerCantAffordThemAndWhatTheOtherGameGains) {
  struct Case {
    const char* name;
    const char* game;
    int index;
    int money;
    const char* said;
    bool owned;
  };
  const Case cases[] = {
      {"ball skin, short of points", "maze", 2, 299, "Not enough points", false},
      {"ball skin 2, also a design", "maze", 2, 300, "Also unlocked in Block Tower", true},
      {"ball skin 7, no such design", "maze", 7, 600, "", true},
      {"design, short of coins", "tower", 1, 499, "Not enough coins", false},
      {"design 1, also a ball skin", "tower", 1, 500, "Also unlocked in Swipe Maze", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness app(headlessOptions(c.game, 3));
    ASSERT_TRUE(app.world.runUntil([&] { return app.inGameplay(); }, 200));
    app.world.runFrames(2);
    // Both games are checked under the same key: index 2 gives "SKIN2" whether it was bought as a
    // ball skin or as a design. That is how one purchase can unlock something in the other game.
    const std::string skinKey = "SKIN" + std::to_string(c.index);
    if (std::string(c.game) == "maze") {
      // The money is stored before the panel opens and before the press, so both work with the
      // case's amount.
      tp::prefs().setInt("POINTS", c.money);
      mapGenerator::instance->ShowOrHidePanelSkins();
      buttonAt(app.world, "Interface", ("Skins/Card/Skin" + std::to_string(c.index) + "/buy").c_str()).activate();
    } else {
      tp::prefs().setInt("COINS", c.money);
      interfaceController& ui = *app.world.findWithTag("interfaceController")->get<interfaceController>();
      // The maze has a buy button for each skin, the tower only one for the design on view, so the
      // design has to be chosen first.
      ui.setDesign(c.index);
      buttonAt(app.world, "TowerUI", "PanelConfig/Card/PanelBuyDesign/Buy").activate();
    }
    EXPECT_EQ(tp::prefs().getInt(skinKey) == 1, c.owned);
    EXPECT_EQ(noticeText(app.world), c.said);
    app.world.runFrames(60 * 3);
    EXPECT_EQ(noticeText(app.world), "") << "gone after a moment";
  }
}

TEST(FinalScreens, CountTheirShowingsAndAskForARatingAfterTheCompletionOnly) {
  AppHarness app(headlessOptions("maze", 4));
  // The install is dated 48 * 3600 = 172800 s back and the network forced on before the first
  // frame runs, so the whole level is played under these conditions.
  tp::prefs().setString("INSTALLDATE", tp::formatStoredDateTime(tp::Clock::utcNow().plusSeconds(-48 * 3600)));
  tp::Network::setOverride(tp::Network::Override::On);
  ASSERT_TRUE(app.world.runUntil([&] { return mazeInPlay(app.world); }, 600));
  const auto ratingShown = [&] { return app.world.find("RateUs") != nullptr; };
  EXPECT_FALSE(ratingShown()) << "not over the start of a level";
  EXPECT_EQ(tp::prefs().getInt("AdCount"), 0);

  mapGenerator::instance->PartidaCompletada(true);
  ASSERT_TRUE(app.world.runUntil([] { return mapGenerator::instance->panelCompleted->activeSelf(); }, 60 * 30));
  EXPECT_EQ(tp::prefs().getInt("AdCount"), 1);
  EXPECT_FALSE(ratingShown()) << "the completed panel is seen first";
  // The panel's first showing has already counted. The rating has to follow within 90 frames, or
  // 1.5 s.
  EXPECT_TRUE(app.world.runUntil(ratingShown, 90));
  app.world.find("RateUs")->findChild("Card/NotNow")->get<tp::UiButton>()->activate();
  mapGenerator::instance->panelCompleted->setActive(false);  // as the path replay does, then shows it again
  mapGenerator::instance->panelCompleted->setActive(true);
  // The second wait, 120 frames, is longer than the 90 allowed to the first rating, so a repeated
  // one would be seen. The count still goes from 1 to 2: each showing counts, even where no rating
  // is asked for.
  EXPECT_FALSE(app.world.runUntil(ratingShown, 120)) << "asked once a level";
  EXPECT_EQ(tp::prefs().getInt("AdCount"), 2);
  tp::Network::setOverride(tp::Network::Override::Off);

  AppHarness tower(headlessOptions("tower", 4));
  ASSERT_TRUE(tower.world.runUntil([&] { return towerShown(tower.world); }, 200));
  tower.world.findWithTag("interfaceController")->get<interfaceController>()->ShowFinishPanel();
  // The count is 1 and not 3: the tower's app starts from its own stored values and doesn't go on
  // from the maze's 2.
  EXPECT_EQ(tp::prefs().getInt("AdCount"), 1) << "the tower's finish panel counts too";
}

}  // namespace
