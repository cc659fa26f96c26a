/*
 * Checks what InitStoredSettings writes into an empty store and that it leaves existing values
 * alone. Each test starts with a new in-memory store, calls the function and reads the keys back
 * through the same global store.
 */
#include <gtest/gtest.h>

#include "core/core.h"
#include "platform/app/date_time.h"
#include "platform/prefs/pref_store.h"

namespace {

class StoredSettings : public ::testing::Test {
 protected:
  void SetUp() override { tp::installPrefs(tp::PrefStore::openInMemory()); }
  tp::PrefStore& store() { return tp::prefs(); }
};

TEST_F(StoredSettings, FirstRunWritesTheEightDefaults) {
  Core::InitStoredSettings();
  struct Int {
    const char* key;
    int value;
  };
  for (auto c : {Int{"SOUND_ON", 1}, Int{"REWARD_STATUS", 0}, Int{"REWARD_TYPE", 1}, Int{"SKIN", 0}, Int{"SKIN0", 1},
                 Int{"POINTS", 0}}) {
    EXPECT_TRUE(store().hasKey(c.key)) << c.key;
    // The default of -99 matches no expected value, so a missing key cannot pass for a stored 0.
    EXPECT_EQ(store().getInt(c.key, -99), c.value) << c.key;
  }
  EXPECT_TRUE(tp::parseStoredDateTime(store().getString("INSTALLDATE")).has_value());
  EXPECT_TRUE(tp::parseStoredDateTime(store().getString("PREVAD")).has_value());
  // Keys that belong to other parts of the app appear only when those parts write them.
  for (const char* key : {"LVL", "COINS", "Sound_SFX", "Sound_Music", "AdCount", "RATESCORE", "SKIN1"})
    EXPECT_FALSE(store().hasKey(key)) << key;
}

TEST_F(StoredSettings, PrevadDefaultIsFiveMinutesOld) {
  Core::InitStoredSettings();
  auto prevad = tp::parseStoredDateTime(store().getString("PREVAD"));
  auto install = tp::parseStoredDateTime(store().getString("INSTALLDATE"));
  ASSERT_TRUE(prevad && install);
  // The two dates are 300 s apart, with a second of tolerance for rounding and for the time
  // between two clock readings.
  EXPECT_NEAR(tp::secondsBetween(*prevad, *install), 300.0, 1.0);
}

TEST_F(StoredSettings, ASecondCallChangesNothingWhateverTheValues) {
  Core::InitStoredSettings();
  store().setInt("POINTS", 5000);
  store().setInt("SOUND_ON", 0);
  store().setInt("REWARD_STATUS", -1);
  // Even text that cannot be read as a date counts as present and is not replaced.
  store().setString("PREVAD", "garbage");
  const std::string install = store().getString("INSTALLDATE");
  Core::InitStoredSettings();
  EXPECT_EQ(store().getInt("POINTS"), 5000);
  EXPECT_EQ(store().getInt("SOUND_ON"), 0);
  EXPECT_EQ(store().getInt("REWARD_STATUS"), -1);
  EXPECT_EQ(store().getString("PREVAD"), "garbage");
  EXPECT_EQ(store().getString("INSTALLDATE"), install);
}

}  // namespace
