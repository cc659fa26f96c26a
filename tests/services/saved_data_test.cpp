// The saved data of a run, as the app opens and closes it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/analytics/analytics.h"
#include "platform/app/data_dir.h"
#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "scenes/saved_data.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

TEST(SavedData, TheStoresAreClosedBeforeTheDirectoryIsFreed) {
  testing_support::TempDir tmp;
  tp::DataDir dir;
  dir.path = tmp.path();
  tp::LogCapture quiet;
  {
    SavedData saved(dir);
    ASSERT_TRUE(tp::prefs().persistent());
    tp::prefs().setInt("POINTS", 5);
    ASSERT_TRUE(fs::exists(tmp.path() / "twinplay.lock"));
    ASSERT_TRUE(fs::exists(tmp.path() / "prefs.db-wal")) << "the open store keeps its log";
  }
  // Free: and nothing of the store is open any more (closing folds its log away).
  EXPECT_FALSE(fs::exists(tmp.path() / "twinplay.lock"));
  EXPECT_FALSE(fs::exists(tmp.path() / "prefs.db-wal")) << "the store outlived the lock";
  EXPECT_FALSE(tp::prefs().persistent());
  EXPECT_EQ(tp::PrefStore::open((tmp.path() / "prefs.db").string())->getInt("POINTS"), 5);
}

}  // namespace
