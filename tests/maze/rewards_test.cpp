/*
 * Checks the points for a finished level, the panels that follow and what the poller does with a
 * video's result. Grids are laid out by hand so that each award can be worked out, and totals are
 * read from a store in memory. Completing a level for points also keeps its award on hold, and
 * that amount is what a later doubling adds. The poller first looks at REWARD_STATUS and, when a
 * reward is due, picks it by REWARD_TYPE.
 */
#include <gtest/gtest.h>

#include "maze_fixture.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace {

// A level laid out by hand: the controller is kept from starting so the grid stays.
class Rewards : public ::testing::Test {
 protected:
  void SetUp() override {
    tp::installPrefs(tp::PrefStore::openInMemory());
    scene_ = maze_test::buildMazeScene(world_);
    // This has to come before any frame runs, or the controller would start and lay out a maze of
    // its own.
    g().setEnabled(false);
    g().panelCompleted = &panel("Completed");
    g().panelRewardedX2 = &panel("RewardedX2");
    g().panelAddPoints = &panel("AddPoints");
    g().Butterflies = &panel("Butterflies");
    g().panelCompletedText = &world_.create("CompletedText").add<tp::UiText>();
    g().pointsEarned = &world_.create("PointsEarned").add<tp::UiText>();
    g().skinsUserPoints = &world_.create("SkinsPoints").add<tp::UiText>();
    skipButton_ = &world_.create("Skip").add<tp::UiButton>();
    // Starts switched off, so a test can see the poller switch it on.
    skipButton_->interactable = false;
    g().RequestSkipButton = skipButton_;
  }
  mapGenerator& g() { return *scene_.generator; }
  tp::SceneObject& panel(const char* name) {
    tp::SceneObject& p = world_.create(name);
    // Hidden from the start, so a panel found active later was shown by the code under test.
    p.setActive(false);
    return p;
  }
  // A corridor along x with `pathCells` path cells from (1, 1).
  void corridor(int pathCells) {
    // With 4 cells the row is "#....#" between two walls of six, so the path covers x 1 to 4 at z
    // 1.
    std::string row = "#" + std::string(static_cast<std::size_t>(pathCells), '.') + "#";
    std::string wall(row.size(), '#');
    maze_test::loadGrid(g(), {wall, row, wall});
  }
  int points() { return tp::prefs().getInt("POINTS"); }

  tp::World world_;
  maze_test::MazeScene scene_;
  tp::UiButton* skipButton_ = nullptr;
};

TEST_F(Rewards, AwardIsHalfThePathPlusHalfTheLevelPlusThirty) {
  struct Case {
    int pathCells, level, award;
  };
  // Each half is rounded down by itself. 20 cells at level 7 give 10 + 3 + 30 = 43, and 21 cells
  // at level 1 give 10 + 0 + 30 = 40, where halving the sum would give 41.
  for (Case c : {Case{20, 7, 43}, Case{21, 1, 40}, Case{12, 5, 38}, Case{1, 1, 30}, Case{57, 60, 88}}) {
    corridor(c.pathCells);
    // Set again for each case, because completing a level stores the next number.
    tp::prefs().setInt("LVL", c.level);
    tp::prefs().setInt("POINTS", 100);
    g().SkipLevelPartidaCompletada();
    EXPECT_EQ(points(), 100 + c.award) << c.pathCells << " cells, level " << c.level;
    EXPECT_EQ(g().pointsEarned->text, "+" + std::to_string(c.award) + " points earned");
    EXPECT_EQ(g().panelCompletedText->text, "LEVEL " + std::to_string(c.level) + "\nCOMPLETED");
  }
}

TEST_F(Rewards, SkipShowsThePanelAtOnceWithoutFlowers) {
  corridor(12);
  tp::prefs().setInt("LVL", 5);
  g().StartGameControls();
  g().SkipLevelPartidaCompletada();
  EXPECT_TRUE(g().panelCompleted->activeSelf());
  EXPECT_FALSE(g().Butterflies->activeSelf());
  EXPECT_FALSE(scene_.input->canMove);
  EXPECT_TRUE(scene_.input->WaitingMap);
  // The skip completes the level: its award and the next level are stored together.
  EXPECT_EQ(tp::prefs().getInt("LVL"), 6);
}

TEST_F(Rewards, CompletionWithoutPointsStillBloomsAndShowsThePanel) {
  corridor(6);
  tp::prefs().setInt("LVL", 3);
  tp::prefs().setInt("POINTS", 40);
  // One flower grows for each of these three places.
  g().Floorobj = {{1, -0.35f, 1}, {2, -0.5f, 1}, {3, -0.5f, 1}};
  tp::SceneObject& flower = maze_test::makeTemplate(world_, "Flower", "flower");
  g().FlowerPrefeb = &flower;
  g().PartidaCompletada(false);
  EXPECT_EQ(points(), 40);
  EXPECT_EQ(g().pointsEarned->text, "");  // a skip earns nothing, so it says nothing
  EXPECT_TRUE(g().Butterflies->activeSelf());
  // Three flowers 0.05 s apart, then 1.5 s: the panel comes 1.65 s after completion.
  world_.runFrames(98);
  EXPECT_EQ(maze_test::countTagged(world_, "flower"), 3);
  EXPECT_FALSE(g().panelCompleted->activeSelf());
  // 98 frames are 1.63 seconds, just short of the 1.65; these two bring it to 1.67.
  world_.runFrames(2);
  EXPECT_TRUE(g().panelCompleted->activeSelf());
  for (tp::SceneObject* f : world_.findAllWithTag("flower")) {
    EXPECT_EQ(f->parent(), nullptr);
    EXPECT_NEAR(f->eulerAngles().x, 270.0f, 1e-3f);
  }
}

TEST_F(Rewards, DoublingAddsTheAwardOncePerPress) {
  corridor(20);
  tp::prefs().setInt("LVL", 7);
  g().SkipLevelPartidaCompletada();
  // 20 cells at level 7 pay 10 + 3 + 30 = 43, which stays on hold for the doubling.
  EXPECT_EQ(points(), 43);
  g().DoubleCoinsReward();
  EXPECT_EQ(points(), 86);
  EXPECT_EQ(g().pointsEarned->text, "+86 GEMS\nEARNED");
  g().DoubleCoinsReward();
  // A second call adds the held 43 again, while the text stays at twice the award; keeping the
  // offer to one use is left to the panel.
  EXPECT_EQ(points(), 129);
  EXPECT_EQ(g().pointsEarned->text, "+86 GEMS\nEARNED");
}

TEST_F(Rewards, CoinsRewardAddsTwoHundredFiftyAndShowsThem) {
  tp::prefs().setInt("POINTS", 12);
  g().CoinsReward();
  EXPECT_EQ(points(), 262);
  EXPECT_EQ(g().skinsUserPoints->text, "262");
}

// The two stored keys and what one run of the poller must make of them.
struct PollCase {
  const char* name;
  int status, type;
  int pointsAdded;
  bool completed;  // the level was completed (without points)
  bool x2Shown, addShown, buttonOn;
};

class Poller : public Rewards, public ::testing::WithParamInterface<PollCase> {};

TEST_P(Poller, GrantsWhatTheKeysSay) {
  const PollCase& c = GetParam();
  corridor(20);
  tp::prefs().setInt("LVL", 7);
  g().SkipLevelPartidaCompletada();  // leaves 43 points on hold
  // Hidden again, so that only a skip granted by the poller can show it.
  g().panelCompleted->setActive(false);
  const int before = points();
  tp::prefs().setInt("REWARD_TYPE", c.type);
  tp::prefs().setInt("REWARD_STATUS", c.status);
  // Started by hand, since the disabled controller does not start it.
  g().startRoutine(g().CheckRewardedVideo());
  // 200 frames are 3.3 seconds, enough for a first look after 0.25 and a completion with twenty
  // flowers, which takes 2.5.
  world_.runFrames(200);
  EXPECT_EQ(points() - before, c.pointsAdded);
  EXPECT_EQ(g().Butterflies->activeSelf(), c.completed);
  EXPECT_EQ(g().panelCompleted->activeSelf(), c.completed);
  EXPECT_EQ(g().panelRewardedX2->activeSelf(), c.x2Shown);
  EXPECT_EQ(g().panelAddPoints->activeSelf(), c.addShown);
  EXPECT_EQ(skipButton_->interactable, c.buttonOn);
  // The status stays as it was, yet the points came only once, so the poller must stop after
  // acting on it.
  EXPECT_EQ(tp::prefs().getInt("REWARD_STATUS"), c.status);
}

// A status of 0 or 1 ends the wait and switches the button on, even when the type is unknown and
// nothing is paid. The doubling offer stays hidden after a doubling or a skip. Any status but
// these, such as 5, changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, Poller,
    ::testing::Values(PollCase{"DueDoubles", 1, 2, 43, false, false, true, true},
                      PollCase{"DueSkips", 1, 1, 0, true, false, true, true},
                      PollCase{"DueTwoHundredFifty", 1, 0, 250, false, true, true, true},
                      PollCase{"DueUnknownType", 1, 9, 0, false, true, true, true},
                      PollCase{"ClosedWithoutReward", 0, 2, 0, false, true, true, true},
                      PollCase{"OtherStatusDoesNothing", 5, 0, 0, false, false, false, false}),
    [](const ::testing::TestParamInfo<PollCase>& info) { return std::string(info.param.name); });

TEST_F(Rewards, PollerWaitsOnRealTimeWhileAVideoIsUnderWay) {
  corridor(4);
  tp::prefs().setInt("REWARD_TYPE", 0);
  tp::prefs().setInt("REWARD_STATUS", -1);
  world_.setTimeScale(0);  // a paused game still polls
  g().startRoutine(g().CheckRewardedVideo());
  // A full second holds several looks, and none may pay while the status is -1.
  world_.runFrames(60);
  EXPECT_EQ(points(), 0);
  EXPECT_FALSE(g().panelAddPoints->activeSelf());
  tp::prefs().setInt("REWARD_STATUS", 1);
  // 14 frames are 0.233 seconds, still short of the next look; two more make 0.267 and pass it.
  world_.runFrames(14);  // within 0.25 s of the last look
  EXPECT_EQ(points(), 0);
  world_.runFrames(2);
  EXPECT_EQ(points(), 250);
  EXPECT_TRUE(g().panelAddPoints->activeSelf());
}

}  // namespace
