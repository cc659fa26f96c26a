/*
 * Plays the rewarded clip and carries its outcome to the requester through the stored
 * "REWARD_STATUS" and "REWARD_TYPE". requestRewardedVideo marks a request pending before Core
 * starts the player; frameTick then counts down in unscaled time, as the game's clock is stopped,
 * and reports the end or an early close to Core. Meanwhile pollOutcome waits on the requester
 * until the status leaves -1.
 */
#include "services/rewarded_video.h"

#include <cmath>
#include <string>

#include "core/core.h"
#include "platform/engine/ref.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"

RewardedVideo* RewardedVideo::instance = nullptr;

namespace {
constexpr float kPollSeconds = 0.25f;

bool pending() { return tp::prefs().getInt("REWARD_STATUS") == -1; }

// The outcome of a watched video is given in the transaction that marks it watched (or,
// when someone else marked it, at the poller's look); a closed one at the look.
tp::Routine pollOutcome(tp::Behaviour& owner, int type, std::function<void(bool)> outcome) {
  // The grant may be called after the owner is gone, so it holds a checked reference, and it
  // ignores rewards of another type.
  Core::SetRewardGrant(&owner, [alive = tp::Ref<tp::Behaviour>(&owner), type, outcome](int watchedType) {
    if (alive && outcome && watchedType == type) outcome(true);
  });
  while (pending()) co_await tp::waitRealSeconds(kPollSeconds);
  const int status = tp::prefs().getInt("REWARD_STATUS");
  // Must come before the withdrawal, or a reward still due would find no grant to receive it.
  if (status == 1) Core::GrantDueReward();
  Core::WithdrawRewardGrant(&owner);
  if (status != 0 && status != 1) co_return;  // not a value of the protocol
  if (outcome && (status == 0 || tp::prefs().getInt("REWARD_TYPE") != type)) outcome(false);
}
}  // namespace

void RewardedVideo::created() {
  instance = this;
  Core::SetRewardedVideoPlayer([] {
    if (instance) instance->Play();
  });
  hide();
}

void RewardedVideo::destroyed() {
  // An older player destroyed after a newer one was made must not unregister the newer one.
  if (instance != this) return;
  instance = nullptr;
  Core::SetRewardedVideoPlayer({});
}

void RewardedVideo::Play() {
  // A request made while the last reward's thanks still show starts a video of its own.
  if ((playing_ && !reported_) || !pending()) return;
  // A video started during the thanks keeps the earlier value, since the current scale is already
  // 0.
  if (!playing_) timeScaleBefore_ = tp::Time::timeScale();
  playing_ = true;
  reported_ = false;
  left_ = seconds;
  tp::Time::setTimeScale(0);
  if (screen) screen->setActive(true);
  if (vPlayer) {
    vPlayer->setClip(clip);
    vPlayer->play();
  }
  showCountdown();
}

void RewardedVideo::showCountdown() {
  // Rounded up, so 5.2 seconds left reads as 6 and 0 is not shown while time remains.
  if (countdown)
    countdown->text = reported_ ? "Reward earned!"
                                : "Reward in " + std::to_string(static_cast<int>(std::ceil(left_)));
}

void RewardedVideo::Close() {
  if (!playing_) return;
  if (!reported_) report(false);
  hide();
}

void RewardedVideo::frameTick() {
  if (!playing_) return;
  if (tp::Input::keyDown(tp::Key::Escape)) {
    Close();
    return;
  }
  left_ -= tp::Time::unscaledDeltaTime();
  if (!reported_ && left_ <= 0) {
    report(true);
    left_ = thanksSeconds;
  } else if (reported_ && left_ <= 0) {
    hide();
    return;
  }
  showCountdown();
}

void RewardedVideo::report(bool watched) {
  reported_ = true;
  if (watched) {
    Core::RewardWatched();
  } else {
    Core::HandleRewardBasedVideoClosed(nullptr, nullptr);
  }
}

void RewardedVideo::hide() {
  if (playing_) tp::Time::setTimeScale(timeScaleBefore_);
  playing_ = false;
  if (vPlayer) vPlayer->stop();
  if (screen) screen->setActive(false);
}

bool requestRewardedVideo(tp::Behaviour& owner, int type, std::function<void(bool granted)> outcome) {
  tp::PrefStore& store = tp::prefs();
  if (pending()) return false;
  store.setInt("REWARD_TYPE", type);
  // Written before ShowRewarded, because Play() ignores a call with no pending request.
  store.setInt("REWARD_STATUS", -1);
  Core::ShowRewarded();
  owner.startRoutine(pollOutcome(owner, type, std::move(outcome)));
  return true;
}
