// Files the store must not take: each is named in one error, left byte for byte as it
// was with nothing added beside it, and the run goes on in memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "prefs/store_faults.h"
#include "support/temp_dir.h"

namespace {

// Keeps the permission bits and drops the file type; a failed stat leaves the zeroed struct, so a
// missing file reads as 0 and can't pass for 0600.
mode_t modeOf(const std::string& p) {
  struct stat st {};
  stat(p.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(PrefStoreRefusal, EachFaultIsRefusedInOneErrorAndLeavesTheFolderAsFound) {
  for (const store_faults::Fault& fault : store_faults::refusedStores()) {
    SCOPED_TRACE(fault.name);
    testing_support::TempDir dir;
    const std::string path = dir.file("prefs.db");
    fault.make(path);
    // A side file left by the fault itself would blur what the open added.
    ASSERT_TRUE(store_faults::sideFilesOf(path).empty());
    store_faults::expectRefused(path, fault.reason);
  }
}

TEST(PrefStoreRefusal, AStoreMadeBeforeFilesCarriedAnIdentityIsTakenAndMarked) {
  testing_support::TempDir dir;
  const std::string path = dir.file("prefs.db");
  store_faults::storeWithoutIdentity(path);
  ASSERT_EQ(store_faults::sql(path, "PRAGMA application_id"), "0");
  // The second open meets the file as the first one left it; both must read 142 without an error.
  for (int open = 0; open < 2; ++open) {
    tp::LogCapture log;
    auto store = tp::PrefStore::open(path);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("POINTS"), 142);
    EXPECT_EQ(log.countAtLevel(tp::LogLevel::Error), 0);
  }
  EXPECT_NE(store_faults::sql(path, "PRAGMA application_id"), "0");
}

TEST(PrefStoreRefusal, ANewStoreAndItsSideFilesAreForTheOwnerOnlyWhateverTheUmask) {
  testing_support::TempDir dir;
  const std::string path = dir.file("prefs.db");
  // A zero mask removes no bits, so 0600 has to come from the store.
  const mode_t oldMask = umask(0);
  auto store = tp::PrefStore::open(path);
  store->setInt("LVL", 2);
  umask(oldMask);
  ASSERT_TRUE(store->persistent());
  // Checked while the store is open, since SQLite normally deletes these side files when the last
  // connection closes.
  for (const std::string& file : {path, path + "-wal", path + "-shm"}) EXPECT_EQ(modeOf(file), 0600u) << file;
}

}  // namespace
