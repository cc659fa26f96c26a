#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "prefs/child_process.h"
#include "support/temp_dir.h"

namespace {

// The child writes without pause and acknowledges each write once the call returned;
// the parent kills it in the middle of that stream. Every acknowledged write must be
// in the file, and nothing beyond the one write that may have been under way.
TEST(PrefStoreDurability, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
  testing_support::TempDir dir;
  const std::string path = dir.file("prefs.db");
  prefs_test::Child child([&](int fd) {
    auto store = tp::PrefStore::open(path);
    if (!store->persistent()) _exit(4);
    for (int i = 1;; ++i) {
      store->setInt("counter", i);
      store->setString("text", std::to_string(i));
      prefs_test::report(fd, i);
    }
  });
  ASSERT_TRUE(child.started());

  int acknowledged = 0;
  while (acknowledged < 40) ASSERT_TRUE(child.read(acknowledged)) << "the child stopped writing";
  ASSERT_TRUE(child.killNow());
  for (int more; child.read(more);) acknowledged = more;

  tp::LogCapture log;
  auto store = tp::PrefStore::open(path);
  ASSERT_TRUE(store->persistent());
  const int counter = store->getInt("counter");
  EXPECT_GE(counter, acknowledged);
  EXPECT_LE(counter, acknowledged + 1);
  const std::string text = store->getString("text");
  EXPECT_TRUE(text == std::to_string(counter) || text == std::to_string(counter - 1)) << text;
  EXPECT_EQ(log.countAtLevel(tp::LogLevel::Error), 0);
}

// Integers written into the file by something else than this store (a hand edit, a
// tool) that do not fit 32 bits are not truncated into a wrong value.
TEST(PrefStoreDurability, AnIntegerBeyond32BitsInTheFileReadsAsTheDefault) {
  testing_support::TempDir dir;
  const std::string path = dir.file("prefs.db");
  tp::PrefStore::open(path)->setInt("COINS", 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 4294967296 WHERE key = 'COINS'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  tp::LogCapture log;
  auto store = tp::PrefStore::open(path);
  EXPECT_EQ(store->getInt("COINS", -1), -1);
  EXPECT_EQ(log.countAtLevel(tp::LogLevel::Warning), 1);
  EXPECT_TRUE(store->entries().empty());
}

}  // namespace
