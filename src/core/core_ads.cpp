/*
 * Keeps advert state in the preference store: PREVAD holds the UTC time of the last interstitial
 * and gates the next one, while REWARD_STATUS is -1 during a pending rewarded request. Rewarded
 * playback goes through a single replaceable callback.
 */
#include "core/core.h"

#include <utility>

#include "platform/app/date_time.h"
#include "platform/prefs/pref_store.h"

const std::string Core::appId = "twinplay-app";
const std::string Core::interId = "twinplay-interstitial";
const std::string Core::rewardId = "twinplay-rewarded";
const std::string Core::bannerId = "twinplay-banner";

void Core::InitializeAds() { tp::prefs().setInt("REWARD_STATUS", 0); }

bool Core::AllowInterstitial(float forceMinutesDif) {
  const double gapMinutes = forceMinutesDif > 0 ? forceMinutesDif : 1.0;
  const auto previous = tp::parseStoredDateTime(tp::prefs().getString("PREVAD"));
  if (!previous) return true;
  const double elapsedMinutes = tp::secondsBetween(*previous, tp::Clock::utcNow()) / 60.0;
  // With a gap of 3, an age of 170 seconds is about 2.83 minutes and is refused; 180 seconds is
  // 3.0 and passes.
  return elapsedMinutes >= gapMinutes;
}

void Core::ShowAdInterstitial() { tp::prefs().setString("PREVAD", tp::formatStoredDateTime(tp::Clock::utcNow())); }

void Core::FakeViewInterstitial() { ShowAdInterstitial(); }

void Core::HandleOnAdLoadedInter(const void*, const void*) {}
void Core::PreloadRewardedVideo() {}
namespace {
// A function-local static is built on first use, so a call from another static initialiser still
// finds it constructed.
std::function<void()>& rewardedVideoPlayer() {
  static std::function<void()> player;
  return player;
}
}  // namespace

void Core::ShowRewarded() {
  // A copy: playing may replace the player (a scene change).
  if (const std::function<void()> play = rewardedVideoPlayer()) play();
}

void Core::SetRewardedVideoPlayer(std::function<void()> player) { rewardedVideoPlayer() = std::move(player); }

void Core::HandleRewardBasedVideoClosed(const void*, const void*) {
  // Only -1 is reset, so an outcome the player has already stored survives the close.
  if (tp::prefs().getInt("REWARD_STATUS") == -1) tp::prefs().setInt("REWARD_STATUS", 0);
}

void Core::ShowAdBanner() {}
void Core::HideBanner() {}
