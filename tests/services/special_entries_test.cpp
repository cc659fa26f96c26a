// The game choice's ways into the maze of the day and a friend's challenge, played as a
// player would: taps on the buttons and keys typed into the code field.
#include <gtest/gtest.h>

#include <string>

#include "core/challenge_code.h"
#include "core/daily_maze.h"
#include "core/special_play.h"
#include "maze/map_generator.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "robustness/app_harness.h"
#include "tower/game_controller.h"

namespace {

using robustness::AppHarness;
using robustness::headlessOptions;

// Looks up the root by name first and the child under it second; a missing root gives null, so
// callers can assert on the result.
tp::SceneObject* at(const tp::World& world, const char* root, const char* path) {
  tp::SceneObject* r = world.find(root);
  return r ? r->findChild(path) : nullptr;
}
// Presses the button directly instead of through the pointer, so the check that the object is
// active stands in for what a player could reach. The frame afterwards lets the world react. A
// failed ASSERT here leaves this helper only; the calling test goes on.
void tap(AppHarness& app, const char* root, const char* path) {
  tp::SceneObject* o = at(app.world, root, path);
  ASSERT_TRUE(o && o->activeInHierarchy()) << root << "/" << path;
  o->get<tp::UiButton>()->activate();
  app.world.frame();
}
// Every character is a key down, a frame, a key up and a frame, so two equal characters in a row
// arrive as two presses. Digits count on from Num0 and capitals from A: '7' is Num0 + 7, 'C' is A
// + 2. Only digits, capitals, backspace and newline may be passed.
void type(AppHarness& app, const std::string& keys) {
  auto* input = app.world.system<tp::InputSystem>();
  for (char c : keys) {
    const tp::Key k = c == '\b'  ? tp::Key::Backspace
                      : c == '\n' ? tp::Key::Enter
                      : c >= '0' && c <= '9'
                          ? static_cast<tp::Key>(static_cast<int>(tp::Key::Num0) + (c - '0'))
                          : static_cast<tp::Key>(static_cast<int>(tp::Key::A) + (c - 'A'));
    input->inject().keyDown(k);
    app.world.frame();
    input->inject().keyUp(k);
    app.world.frame();
  }
}
// Reads labels under SplashCanvas only; a path that isn't there reads as empty text.
std::string text(AppHarness& app, const char* path) {
  tp::SceneObject* o = at(app.world, "SplashCanvas", path);
  return o ? o->get<tp::UiText>()->text : "";
}
// type() has no key for a dash: it would take the letter branch and land 20 before A. Codes are
// therefore stripped before they are typed.
std::string bare(const std::string& code) {
  std::string out;
  for (char c : code)
    if (c != '-') out += c;
  return out;
}

class SpecialEntries : public ::testing::Test {
 protected:
  // The chosen special play is reached through static calls and outlives a test's AppHarness, so
  // it is cleared on both sides of each test.
  void SetUp() override { SpecialPlay::clear(); }
  void TearDown() override { SpecialPlay::clear(); }
};

TEST_F(SpecialEntries, TheCodeFieldTakesKeysRefusesABadCodeAndOpensAGoodOne) {
  AppHarness app(headlessOptions("maze", 1));
  app.world.runFrames(3);
  tap(app, "SplashCanvas", "Specials/HaveACode");
  ASSERT_TRUE(at(app.world, "SplashCanvas", "CodeEntry")->activeSelf());

  ChallengeCode code;
  code.game = ChallengeCode::Game::Tower;
  code.seed = 5150;
  code.floors = 11;
  code.mode = 1;
  code.count = 3;
  std::string typo = bare(challengeCodeText(code));
  // Swapping two neighbours keeps the length and the characters, so only their order is wrong. The
  // check below makes sure the two differed, as swapping equal ones would leave a good code.
  std::swap(typo[4], typo[5]);
  ASSERT_NE(typo, bare(challengeCodeText(code)));
  type(app, typo);
  EXPECT_EQ(text(app, "CodeEntry/Card/CodeField/Label"), typo);
  tap(app, "SplashCanvas", "CodeEntry/Card/CodePlay");
  EXPECT_NE(text(app, "CodeEntry/Card/Message").find("Check the code"), std::string::npos)
      << text(app, "CodeEntry/Card/Message");
  app.world.runFrames(200);
  EXPECT_FALSE(app.inGameplay()) << "a bad code opens nothing, and the splash no longer opens a game by itself";
  EXPECT_FALSE(SpecialPlay::active());

  // One backspace per typed character empties the field, then the good code goes in. The newline
  // becomes Enter, which submits it without a tap on CodePlay.
  type(app, std::string(typo.size(), '\b') + bare(challengeCodeText(code)) + "\n");
  ASSERT_TRUE(app.world.runUntil([&] { return app.inGameplay() && app.world.findWithTag("GameController"); }, 60));
  EXPECT_EQ(SpecialPlay::current().kind, SpecialPlay::Kind::Challenge);
  // Compares the whole code, so seed, floors, mode and count must all come through the text and
  // the field unchanged.
  EXPECT_EQ(SpecialPlay::current().run, code);
}

TEST_F(SpecialEntries, DailyOpensTodaysMazeAndBackReturnsToTheChoiceWithTheOwnGameAfter) {
  AppHarness app(headlessOptions("maze", 1));
  daily::setToday(daily::dayNumber(2027, 3, 9));  // as --today would, after the options set theirs
  app.world.runFrames(3);
  tap(app, "SplashCanvas", "Specials/Daily");
  // Looks the generator up afresh on each call, because the test goes through two games and a
  // pointer kept from the first would not serve the second.
  const auto maze = [&]() -> mapGenerator* {
    tp::SceneObject* g = app.world.findWithTag("mapGenerator");
    return g ? g->get<mapGenerator>() : nullptr;
  };
  // A generator may exist before its maze does; filled positions are the sign that there is
  // something to check.
  ASSERT_TRUE(app.world.runUntil([&] { return maze() && !maze()->allPos.empty(); }, 60));
  EXPECT_EQ(maze()->gridInPlay().seed, daily::seedOf(daily::dayNumber(2027, 3, 9)));
  EXPECT_EQ(maze()->sizeX, daily::kSizeX);
  // The button is activated directly below, so the test first waits until it is really showing.
  ASSERT_TRUE(app.world.runUntil([&] { tp::SceneObject* b = app.world.find("SpecialBack"); return b && b->activeInHierarchy(); }, 300));
  app.world.find("SpecialBack")->get<tp::UiButton>()->activate();
  app.world.runFrames(3);
  EXPECT_FALSE(app.inGameplay());
  EXPECT_FALSE(SpecialPlay::active());
  tap(app, "SplashCanvas", "Games/Maze");
  ASSERT_TRUE(app.world.runUntil([&] { return maze() && !maze()->allPos.empty(); }, 60));
  // Shows that the size of the day's maze did not carry over into the player's own game.
  EXPECT_EQ(maze()->sizeX, 10) << "the player's own level 1";
  // Takes the fixed day back, which would otherwise stay set for later tests in this process.
  daily::setToday(std::nullopt);
}

}  // namespace
