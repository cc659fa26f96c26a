/*
 * Gives PrefStore::open files it can't use (garbage, damaged pages, missing write rights, a lock
 * held elsewhere) and checks that it refuses them for the stated reason. Most cases prepare the
 * path, then hand it to expectRefused with part of that reason. Where the obstacle can be lifted,
 * by restoring rights or ending the lock holder, the value written earlier must still be there.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "prefs/child_process.h"
#include "prefs/store_faults.h"
#include "support/temp_dir.h"

namespace {

using store_faults::readBytes;
using store_faults::writeBytes;

// Fixed bytes, so a failure repeats: 7, 138, 13 and so on, which can't be taken for SQLite's
// header text.
std::string garbage(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) & 0xff);
  return bytes;
}

// A real store file whose table pages were then overwritten.
std::string damagedDatabase(const std::string& path) {
  {
    auto store = tp::PrefStore::open(path);
    for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(40, 'v'));
  }
  std::string bytes = readBytes(path);
  // Starting at 4096 spares SQLite's file header, so the file still looks like a database; the
  // inner bound covers a short last block.
  for (std::size_t i = 4096; i < bytes.size(); i += 4096)
    for (std::size_t j = 0; j < 64 && i + j < bytes.size(); ++j) bytes[i + j] = '\xa5';
  return bytes;
}

using store_faults::expectRefused;

TEST(PrefStoreFallback, AFileOfGarbageIsRefusedAndLeftAlone) {
  testing_support::TempDir dir;
  const std::string path = dir.file("prefs.db");
  writeBytes(path, garbage(4096));
  expectRefused(path, "not a database");
}

TEST(PrefStoreFallback, ADatabaseWithDamagedPagesIsRefusedAndLeftAlone) {
  testing_support::TempDir dir;
  const std::string path = dir.file("prefs.db");
  writeBytes(path, damagedDatabase(path));
  expectRefused(path, "damaged");
}

TEST(PrefStoreFallback, AFileThatCannotBeWrittenIsRefused) {
  prefs_test::runWithoutRoot([] {
    struct Case {
      const char* name;
      mode_t fileMode;
      mode_t folderMode;
      bool fileExists;
      const char* reason;
    };
    // Mode 0500 lets files in the folder be opened but none be added; the second file is itself
    // writable, so only its folder can cause the refusal.
    const Case cases[] = {
        {"read-only file", 0444, 0700, true, "read-only"},
        {"read-only folder", 0644, 0500, true, "not writable"},
        {"missing file in a read-only folder", 0, 0500, false, "not writable"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      testing_support::TempDir dir;
      const std::string path = dir.file("prefs.db");
      if (c.fileExists) {
        tp::PrefStore::open(path)->setInt("LVL", 7);
        chmod(path.c_str(), c.fileMode);
      }
      chmod(dir.path().c_str(), c.folderMode);
      if (c.fileExists) {
        expectRefused(path, c.reason);
      } else {
        tp::LogCapture log;
        EXPECT_FALSE(tp::PrefStore::open(path)->persistent());
        EXPECT_EQ(log.countAtLevel(tp::LogLevel::Error), 1);
        EXPECT_TRUE(log.contains(path));
        EXPECT_TRUE(log.contains(c.reason));
      }
      chmod(dir.path().c_str(), 0700);
      if (c.fileExists) {
        chmod(path.c_str(), 0644);
        EXPECT_EQ(tp::PrefStore::open(path)->getInt("LVL"), 7) << "the value written before is gone";
      }
    }
  });
}

TEST(PrefStoreFallback, AFileLockedByAnotherProcessIsRefusedUntilItIsFree) {
  testing_support::TempDir dir;
  const std::string path = dir.file("prefs.db");
  tp::PrefStore::open(path)->setInt("LVL", 5);

  // Exclusive locking mode keeps the lock after COMMIT, until the connection closes; the report is
  // sent only once it is held, so the parent can't open too early.
  prefs_test::Child holder([&](int fd) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
      _exit(5);
    prefs_test::report(fd, 1);
    for (;;) pause();
  });
  int locked = 0;
  ASSERT_TRUE(holder.read(locked)) << "the child could not lock the file";
  expectRefused(path, "locked by another process");

  // killNow waits for the child to end, and its file locks end with it.
  ASSERT_TRUE(holder.killNow());
  tp::LogCapture log;
  auto store = tp::PrefStore::open(path);
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->getInt("LVL"), 5);
  EXPECT_EQ(log.countAtLevel(tp::LogLevel::Error), 0);
}

}  // namespace
