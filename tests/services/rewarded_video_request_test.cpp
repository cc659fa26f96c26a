// The app services' rewarded-video request: what a watched reward stores goes with the
// status that marks it watched, and the outcome comes once.
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "services/rewarded_video.h"

namespace {

struct Waiter : tp::BehaviourOf<Waiter> {};

TEST(RewardedVideoRequest, AWatchedRewardIsStoredWithItsStatusAndEachOutcomeComesOnce) {
  for (const bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "closed");
    tp::installPrefs(tp::PrefStore::openInMemory());
    tp::prefs().setInt("REWARD_STATUS", 0);
    tp::World world;
    RewardedVideo& video = world.create("Video").add<RewardedVideo>();
    video.seconds = 5.9f;  // off the poller's quarter-second beat
    Waiter& owner = world.create("Owner").add<Waiter>();
    world.frame();
    int granted = 0, refused = 0;
    ASSERT_TRUE(requestRewardedVideo(owner, 4, [&](bool ok) {
      if (ok) tp::prefs().setInt("Unlocked3", 1);
      ++(ok ? granted : refused);
    }));
    ASSERT_TRUE(video.playing());
    if (watch) {
      ASSERT_TRUE(world.runUntil([] { return tp::prefs().getInt("REWARD_STATUS") == 1; }, 60 * 10));
      EXPECT_EQ(tp::prefs().getInt("Unlocked3"), 1) << "a quit now would lose the watched reward";
    } else {
      world.runFrames(60);
      video.Close();
    }
    world.runFrames(120);
    EXPECT_EQ(granted, watch ? 1 : 0);
    EXPECT_EQ(refused, watch ? 0 : 1);
    EXPECT_EQ(tp::prefs().getInt("Unlocked3"), watch ? 1 : 0);
  }
}

}  // namespace
