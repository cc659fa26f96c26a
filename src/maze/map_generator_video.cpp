// The maze's rewarded-video requests: each offer asks for a video whose outcome the
// poller reads from "REWARD_STATUS" and "REWARD_TYPE".
#include "core/core.h"
#include "maze/map_generator.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_button.h"

void mapGenerator::destroyed() { Core::WithdrawRewardGrant(this); }

void mapGenerator::ShowRewardedVideoSkip() { RequestRewarded(kRewardSkip); }
void mapGenerator::ShowRewardedVideoCoinsReward() { RequestRewarded(kRewardPoints); }
void mapGenerator::ShowRewardedVideoDouble() { RequestRewarded(kRewardDouble); }

void mapGenerator::RequestRewarded(int type) {
  // The offers go while a video is asked for; the poller brings back those still due.
  if (RequestSkipButton) RequestSkipButton->interactable = false;
  for (tp::SceneObject* offer : {panelRewardedX2, panelAddPoints})
    if (offer) offer->setActive(false);
  tp::PrefStore& store = tp::prefs();
  if (store.getInt("REWARD_STATUS") == -1) return;
  store.setInt("REWARD_TYPE", type);
  store.setInt("REWARD_STATUS", -1);
  if (!useAds) {
    // Granted without a video: the poller's first look pays it, in the status's transaction.
    store.writeTogether([&] {
      store.setInt("REWARD_STATUS", 1);
      startRoutine(CheckRewardedVideo());
    });
    return;
  }
  Core::ShowRewarded();
  startRoutine(CheckRewardedVideo());
}
