/*
 * Plays tower challenges through the panels' own buttons: one received from a friend, then one
 * offered after a normal game. The challenge is set before the scene is built, which then opens on
 * the intro instead of the setup panel. Results are read from the result card, and outgoing
 * challenges by decoding the text last copied for sharing. Challenge state outlives a scene, so
 * the fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include "core/challenge_code.h"
#include "core/special_play.h"
#include "platform/input/share.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "scenes/special_play_panels.h"
#include "tower/tower_scene_fixture.h"

namespace tower_test {
namespace {

class TowerChallenge : public TowerSceneTest {
 public:
  void SetUp() override {
    TowerSceneTest::SetUp();
    SpecialPlay::clear();
    lastSpecialOutcome() = {};
  }
  void TearDown() override { SpecialPlay::clear(); }

  bool shown(const char* name) {
    tp::SceneObject* o = w->world.find(name);
    return o && o->activeInHierarchy();
  }
  // Waits for the button, then calls its click handler directly, so where it lies on the screen
  // isn't tested. A failed ASSERT leaves only this helper; the calling test goes on.
  void press(const char* name) {
    w->world.runUntil([&] { return shown(name); }, 300);
    tp::SceneObject* o = w->world.find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not on the screen";
    o->get<tp::UiButton>()->onClick.invoke();
    frames(2);
  }
  std::string text(const char* path) {
    tp::SceneObject* panel = w->world.find("TowerChallengeResult");
    tp::SceneObject* o = panel ? panel->findChild(path) : nullptr;
    // A missing panel or line gives an empty text, so the comparison fails instead of the test
    // crashing.
    return o ? o->get<tp::UiText>()->text : "";
  }
  // A game started from the intro, its bomb time from the start, and the blocks standing.
  float play(int pulls) {
    press("TowerChallengePlay");
    // explodeOn is a moment on the game clock; taking off the present time gives a length that can
    // be compared between runs.
    const float bombIn = gc().explodeOn - tp::Time::time();
    for (int i = 0; i < pulls; ++i) gc().TurnFinished(false);
    w->runReal(1.0f);
    gc().GameOver();
    frames(2);
    return bombIn;
  }
};

ChallengeCode towerCode(std::uint32_t seed) {
  ChallengeCode c;
  c.game = ChallengeCode::Game::Tower;
  c.seed = seed;
  c.floors = 17;
  c.mode = 0;
  c.design = 2;
  c.count = 4;
  // Tenths of a second: 900 is 90 seconds, shown on the card as 1:30.0.
  c.tenths = 900;
  return c;
}

TEST_F(TowerChallenge, TheFriendPlaysTheSendersTowerAloneForNoCoinsAndSeesBothResults) {
  tp::prefs().setInt("COINS", 30);
  tp::prefs().setInt("SKIN2", 0);  // a design the friend doesn't own is still the sender's tower
  SpecialPlay::startChallenge(towerCode(2468), SpecialPlay::Return::Choice);
  build();
  ASSERT_TRUE(w->world.runUntil([&] { return shown("TowerChallengePlay"); }, 60));
  EXPECT_FALSE(ui().panelConfig->activeSelf());
  const float bombIn = play(6);
  EXPECT_EQ(Core::Config.initFloors, 17);
  EXPECT_EQ(Core::Config.mode, gameMode::Boom);
  EXPECT_EQ(Core::Config.players, 1) << "the computer takes no turn";
  EXPECT_EQ(ui().curDesignIndex, 2);
  EXPECT_EQ(gc().gameSeed, 2468u);
  EXPECT_GT(bombIn, 0);

  ASSERT_TRUE(shown("TowerChallengeResult"));
  EXPECT_FALSE(shown("PanelFinish"));
  EXPECT_EQ(text("Card/Line1"), "Your friend: 4 blocks, 1:30.0");
  // Only the start of the line is compared, as the exact seconds played are not fixed here.
  EXPECT_EQ(text("Card/Line2").rfind("You: 6 blocks, 0:", 0), 0u)
      << text("Card/Line2");
  // Six blocks against the friend's four.
  EXPECT_EQ(text("Card/Line3"), "You did better!");
  w->runReal(6.0f);  // past where the finish panel counts in the floor coins
  EXPECT_EQ(tp::prefs().getInt("COINS"), 30);

  // The return challenge: the same tower with the friend's result.
  press("TowerChallengeBackAgain");
  const ChallengeReading back = readChallengeCode(tp::Share::lastCopied());
  ASSERT_TRUE(back.code) << back.error;
  EXPECT_EQ(back.code->seed, 2468u);
  EXPECT_EQ(back.code->floors, 17);
  EXPECT_EQ(back.code->design, 2);
  EXPECT_EQ(back.code->count, 6);

  // The same seed gives the same bomb time in a second run.
  press("ShareDone");
  press("TowerChallengeAgain");
  // This button starts the game without the intro. press() runs two frames after the click in both
  // runs, so the time left is read at the same point.
  EXPECT_FLOAT_EQ(gc().explodeOn - tp::Time::time(), bombIn);
}

TEST_F(TowerChallenge, ANormalGameOffersAChallengeOfItsOwnTowerAndStillPays) {
  build();
  ui().setFloors(3);
  ui().setMode(1);
  startGame();
  gc().TurnFinished(false);
  // Paid during play, unlike in a challenge, where the 30 coins stay 30.
  EXPECT_EQ(tp::prefs().getInt("COINS"), 2);
  gc().GameOver();
  frames(2);
  press("TowerChallenge");
  const ChallengeReading sent = readChallengeCode(tp::Share::lastCopied());
  ASSERT_TRUE(sent.code) << sent.error;
  EXPECT_EQ(sent.code->game, ChallengeCode::Game::Tower);
  EXPECT_EQ(sent.code->floors, Core::Config.initFloors);
  EXPECT_EQ(sent.code->mode, 1);
  EXPECT_EQ(sent.code->seed, gc().gameSeed);
  // One finished turn, one block.
  EXPECT_EQ(sent.code->count, 1);
}

}  // namespace
}  // namespace tower_test
