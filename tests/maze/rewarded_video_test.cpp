/*
 * Checks the three offers paid for with a video: 250 extra points, skipping the level and doubling
 * its award. A button starts the video, and the preferences carry the result: REWARD_TYPE names
 * the offer, and REWARD_STATUS is -1 while the video plays, 1 once watched and 0 when closed
 * early. The reward is stored together with the status, and the poller then brings the panels up
 * to date. Most tests press a button and pass through answer(), which checks this order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "maze/controls.h"
#include "maze/map_generator.h"
#include "maze_world.h"
#include "platform/engine/random.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "services/rewarded_video.h"
#include "scenes/maze_scene.h"

namespace {

// The whole maze scene with its rewarded video; the level released for play.
class MazeRewardedVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    tp::installPrefs(tp::PrefStore::openInMemory());
    tp::Random::seed(2);
    w_.world.registerScene("Gameplay", [](tp::World& world) { buildMazeScene(world, {}); });
    w_.world.loadSceneNow("Gameplay");
    w_.world.frame();
    ASSERT_TRUE(w_.world.runUntil([] { return !controls::instance->WaitingMap; }, 600));
  }
  // Fetched through the instance on each call, because one test builds the scene again several
  // times.
  mapGenerator& g() const { return *mapGenerator::instance; }
  RewardedVideo& video() const { return *RewardedVideo::instance; }
  tp::UiButton& button(const char* path) const {
    tp::SceneObject* o = w_.world.find("Interface")->findChild(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->get<tp::UiButton>();
  }
  // Watches the video to its end, or closes it after a second; then lets the poller look.
  void answer(bool watch) {
    // Call this right after pressing an offer: it needs a video that is already playing.
    ASSERT_TRUE(video().playing());
    EXPECT_EQ(tp::prefs().getInt("REWARD_STATUS"), -1);
    EXPECT_EQ(w_.world.timeScale(), 0) << "the game waits for the video";
    if (watch) {
      // The video must run on although the time scale is 0, or this wait would use up its ten
      // seconds.
      w_.world.runUntil([this] { return !video().playing(); }, 60 * 10);
    } else {
      w_.world.runFrames(60);
      video().Close();
    }
    EXPECT_FALSE(video().playing());
    // Checked before the poller gets its frames, so the status has to come from the end of the
    // video itself.
    EXPECT_EQ(tp::prefs().getInt("REWARD_STATUS"), watch ? 1 : 0);
    EXPECT_EQ(w_.world.timeScale(), g().gameSpeed);
    // Thirty frames are half a second, so at least one look falls inside them.
    w_.world.runFrames(30);  // the poller looks every quarter of a real second
  }
  // Neither a watched nor a closed video of the +250 brings the doubling offer back.
  void expectNoDoublingAfterOtherVideos() {
    for (bool watch : {true, false}) {
      // The call toggles the panel: this one opens it so that the button can be used, and the one
      // after the answer closes it.
      g().ShowOrHidePanelSkins();
      button("Skins/Card/AddPoints").activate();
      answer(watch);
      g().ShowOrHidePanelSkins();
      EXPECT_FALSE(g().panelRewardedX2->activeSelf()) << (watch ? "after +250" : "after a closed video");
    }
  }
  void completeLevel() {
    // True asks for the points; a skip completes the level with no award.
    g().PartidaCompletada(true);
    // The panel waits for the flowers, 0.05 seconds each and then 1.5 seconds, so a long path
    // needs several seconds: 100 flowers take 6.5.
    ASSERT_TRUE(w_.world.runUntil([this] { return g().panelCompleted->activeSelf(); }, 60 * 30));
  }

  mutable maze_test::MazeWorld w_;
};

TEST_F(MazeRewardedVideo, ExtraPointsComeOnlyWithAWatchedVideo) {
  // The closed video comes first, so the second round also proves that the offer still works after
  // a refusal.
  for (bool watch : {false, true}) {
    SCOPED_TRACE(watch ? "watched" : "closed early");
    // Read anew in each round, so the check is on what this one video added.
    const int before = tp::prefs().getInt("POINTS");
    g().ShowOrHidePanelSkins();
    button("Skins/Card/AddPoints").activate();
    EXPECT_FALSE(g().panelAddPoints->activeSelf()) << "the offer waits for the video";
    EXPECT_EQ(tp::prefs().getInt("REWARD_TYPE"), mapGenerator::kRewardPoints);
    answer(watch);
    EXPECT_EQ(tp::prefs().getInt("POINTS"), before + (watch ? 250 : 0));
    EXPECT_TRUE(g().panelAddPoints->activeSelf()) << "offered again";
    // Closes the skins panel, so that the toggle at the top of the next round opens it again.
    g().ShowOrHidePanelSkins();
  }
}

TEST_F(MazeRewardedVideo, TheSkipCompletesTheLevelWithoutPointsOnlyWhenWatched) {
  button("MainMenu/Skip").activate();
  // Closing the video early must leave the level running and the button usable for the second try
  // below.
  answer(false);
  EXPECT_FALSE(controls::instance->WaitingMap) << "still in play";
  EXPECT_TRUE(g().RequestSkipButton->interactable);

  button("MainMenu/Skip").activate();
  EXPECT_EQ(tp::prefs().getInt("REWARD_TYPE"), mapGenerator::kRewardSkip);
  answer(true);
  EXPECT_TRUE(controls::instance->WaitingMap) << "the level is over";
  ASSERT_TRUE(w_.world.runUntil([this] { return g().panelCompleted->activeSelf(); }, 60 * 30));
  EXPECT_EQ(g().pointsEarned->text, "") << "a skip earns nothing, so it says nothing";
  EXPECT_FALSE(g().panelRewardedX2->activeSelf()) << "nothing to double";
  EXPECT_EQ(tp::prefs().getInt("POINTS"), 0);

  expectNoDoublingAfterOtherVideos();

  // A replay of the level that earns an award offers its doubling again.
  button("Completed/Card/Replay").activate();
  completeLevel();
  EXPECT_TRUE(g().panelRewardedX2->activeSelf());
  EXPECT_NE(g().pointsEarned->text, "");
}

TEST_F(MazeRewardedVideo, TheDoubleIsGrantedOnceAndOnlyForAWatchedVideo) {
  completeLevel();
  // The store starts empty, so the whole total is this level's award.
  const int award = tp::prefs().getInt("POINTS");
  ASSERT_GT(award, 0);
  button("Completed/Card/Double").activate();
  EXPECT_FALSE(g().panelRewardedX2->activeSelf());
  answer(false);
  EXPECT_EQ(tp::prefs().getInt("POINTS"), award);
  // The poller brings the offer back within the frames that answer() runs at its end.
  ASSERT_TRUE(g().panelRewardedX2->activeSelf()) << "offered again after a closed video";

  button("Completed/Card/Double").activate();
  EXPECT_EQ(tp::prefs().getInt("REWARD_TYPE"), mapGenerator::kRewardDouble);
  answer(true);
  EXPECT_EQ(tp::prefs().getInt("POINTS"), 2 * award);
  EXPECT_EQ(g().pointsEarned->text, "+" + std::to_string(2 * award) + " GEMS\nEARNED");
  EXPECT_FALSE(g().panelRewardedX2->activeSelf()) << "once per level";

  expectNoDoublingAfterOtherVideos();
  // Of the two videos just shown only the watched one pays, which adds 250 once.
  EXPECT_EQ(tp::prefs().getInt("POINTS"), 2 * award + 250);
}

TEST_F(MazeRewardedVideo, AWatchedRewardIsStoredWithItsStatusSoAQuitRightThenKeepsItOnce) {
  // One offer with the state it needs first. The check gets the level and points read just before
  // the press, and runs twice: in the frame of the reward and after a reload.
  struct Case {
    const char* name;
    const char* offer;
    bool completedFirst;  // the offer is on the completed panel
    std::function<void(int level, int points)> expectStored;  // what the store holds after
  };
  for (const Case& c :
       {Case{"extra points", "Skins/Card/AddPoints", false,
             [](int level, int points) {
               EXPECT_EQ(tp::prefs().getInt("POINTS"), points + 250);
               EXPECT_EQ(tp::prefs().getInt("LVL"), level);
             }},
        Case{"skip", "MainMenu/Skip", false,
             [](int level, int points) {
               // The skip has to move the stored level on at once, for example from 1 to 2,
               // without touching the points.
               EXPECT_EQ(tp::prefs().getInt("LVL"), level + 1) << "the skipped level was not stored as done";
               EXPECT_EQ(tp::prefs().getInt("POINTS"), points);
             }},
        Case{"double", "Completed/Card/Double", true, [](int level, int points) {
               EXPECT_EQ(tp::prefs().getInt("POINTS"), 2 * points);
               EXPECT_EQ(tp::prefs().getInt("LVL"), level);
             }}}) {
    SCOPED_TRACE(c.name);
    // Gives each case an empty store and a new scene, so no reward or level carries over from the
    // case before.
    SetUp();
    if (c.completedFirst) completeLevel();
    if (std::string(c.offer).starts_with("Skins")) g().ShowOrHidePanelSkins();
    // Read after any completion, so for the doubling the points already hold the award and must
    // become twice that.
    const int level = tp::prefs().getInt("LVL"), points = tp::prefs().getInt("POINTS");
    // A length off the poller's beat: its next look is a few frames after the end.
    video().seconds = 5.9f;
    button(c.offer).activate();
    ASSERT_TRUE(video().playing());
    // The frame the video reports the reward, the app is quit: the poller never looks.
    ASSERT_TRUE(w_.world.runUntil([] { return tp::prefs().getInt("REWARD_STATUS") == 1; }, 60 * 10));
    // No frame runs between the status and this check, so a reward left for the poller to pay
    // would be missing here.
    c.expectStored(level, points);
    // The next start resets the status and pays nothing more.
    w_.world.loadSceneNow("Gameplay");
    // Two seconds give the new scene's poller several looks at the old status, and a second
    // payment would show up.
    w_.world.runFrames(120);
    c.expectStored(level, points);
  }
}

TEST_F(MazeRewardedVideo, TheVideoCountsDownAndASecondRequestWaitsForTheFirst) {
  button("MainMenu/Skip").activate();
  tp::SceneObject* screen = w_.world.find("RewardedVideo");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->activeSelf());
  const tp::UiText& countdown = *screen->findChild("Countdown/Text")->get<tp::UiText>();
  EXPECT_EQ(countdown.text, "Reward in 6");
  w_.world.runFrames(150);
  // After 150 frames 2.5 of the 6 seconds are gone; the 3.5 left are shown rounded up, as 4.
  EXPECT_EQ(countdown.text, "Reward in 4");
  EXPECT_NE(video().vPlayer->frame(), 0) << "the clip plays";

  g().RequestRewarded(mapGenerator::kRewardPoints);  // refused while the skip is pending
  // Had the refused request changed the type, the running video would pay out the wrong reward.
  EXPECT_EQ(tp::prefs().getInt("REWARD_TYPE"), mapGenerator::kRewardSkip);
  w_.world.runUntil([this] { return !video().playing(); }, 60 * 10);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_EQ(tp::prefs().getInt("REWARD_STATUS"), 1);
}

}  // namespace
