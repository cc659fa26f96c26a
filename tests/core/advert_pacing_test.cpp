/*
 * Checks how long the game waits between interstitials and how the stored status of a rewarded
 * video changes. Showing an interstitial stores the current UTC time under PREVAD, and
 * AllowInterstitial compares that record with the clock. The pacing tests therefore record a time,
 * move the clock by hand and ask again. The rewarded video tests need only a fresh in-memory
 * store.
 */
#include <gtest/gtest.h>

#include "core/core.h"
#include "platform/app/date_time.h"
#include "platform/prefs/pref_store.h"

namespace {

// A UTC clock the test moves by hand.
class AdvertPacing : public ::testing::Test {
 protected:
  void SetUp() override {
    tp::installPrefs(tp::PrefStore::openInMemory());
    now_ = tp::DateTime{2026, 3, 14, 12, 0, 0}.instant();
    // The clock function is global and points into this fixture, so TearDown has to remove it
    // before the fixture is destroyed.
    tp::Clock::setUtcNowForTesting([this] { return now_; });
  }
  void TearDown() override { tp::Clock::setUtcNowForTesting({}); }
  void advanceSeconds(double s) {
    now_ += std::chrono::duration_cast<tp::DateTime::Instant::duration>(std::chrono::duration<double>(s));
  }
  tp::DateTime::Instant now_;
};

TEST_F(AdvertPacing, FreshInstallAllowsAtOnceThenWaitsTheDefaultMinute) {
  // Stores a PREVAD that is already five minutes old, longer than the default minute, so the first
  // question is answered with yes.
  Core::InitStoredSettings();
  EXPECT_TRUE(Core::AllowInterstitial(0));
  Core::ShowAdInterstitial();
  EXPECT_FALSE(Core::AllowInterstitial(0));
  advanceSeconds(59);
  EXPECT_FALSE(Core::AllowInterstitial(0));
  EXPECT_FALSE(Core::AllowInterstitial(-2));  // not above 0: the default minute
  advanceSeconds(1);
  EXPECT_TRUE(Core::AllowInterstitial(0));
}

TEST_F(AdvertPacing, AForcedGapIsMeasuredInMinutes) {
  // Records the time as a real showing does. After 120 s a gap of 2 minutes is just met and 1.5
  // (90 s) is passed, while 3 (180 s) needs another 60 s.
  Core::FakeViewInterstitial();
  advanceSeconds(120);
  EXPECT_FALSE(Core::AllowInterstitial(3));
  EXPECT_TRUE(Core::AllowInterstitial(2));
  EXPECT_TRUE(Core::AllowInterstitial(1.5f));
  advanceSeconds(60);
  EXPECT_TRUE(Core::AllowInterstitial(3));
}

TEST_F(AdvertPacing, UnreadableRecordAllowsAndRecordingRepairsIt) {
  for (const char* text : {"", "2026-03-14 12:00:00", "13/01/2026 10:00:00", "garbage"}) {
    tp::prefs().setString("PREVAD", text);
    EXPECT_TRUE(Core::AllowInterstitial(0)) << '"' << text << '"';
  }
  Core::ShowAdInterstitial();
  EXPECT_TRUE(tp::parseStoredDateTime(tp::prefs().getString("PREVAD")).has_value());
  EXPECT_FALSE(Core::AllowInterstitial(0));
}

TEST_F(AdvertPacing, ARecordInTheFutureWaitsUntilTheClockPassesItByTheGap) {
  // The record lies 600 s ahead, so the default minute ends 660 s from now: refused at 659,
  // allowed at 660.
  tp::prefs().setString("PREVAD", tp::formatStoredDateTime(tp::Clock::utcNow().plusSeconds(600)));
  EXPECT_FALSE(Core::AllowInterstitial(0));
  advanceSeconds(600 + 59);
  EXPECT_FALSE(Core::AllowInterstitial(0));
  advanceSeconds(1);
  EXPECT_TRUE(Core::AllowInterstitial(0));
}

TEST(RewardedVideoKeys, ClosedHandlerEndsOnlyAPendingRequest) {
  tp::installPrefs(tp::PrefStore::openInMemory());
  // Only -1, the pending state, is turned into 0. The values 0 and 1 must come through unchanged.
  for (int status : {-1, 0, 1}) {
    tp::prefs().setInt("REWARD_STATUS", status);
    Core::HandleRewardBasedVideoClosed(nullptr, nullptr);
    EXPECT_EQ(tp::prefs().getInt("REWARD_STATUS"), status == -1 ? 0 : status) << status;
  }
}

TEST(RewardedVideoKeys, InitializeAdsResetsTheStatusOnly) {
  tp::installPrefs(tp::PrefStore::openInMemory());
  tp::prefs().setInt("REWARD_STATUS", -1);
  tp::prefs().setInt("REWARD_TYPE", 2);
  Core::InitializeAds();
  EXPECT_EQ(tp::prefs().getInt("REWARD_STATUS"), 0);
  EXPECT_EQ(tp::prefs().getInt("REWARD_TYPE"), 2);
}

}  // namespace
