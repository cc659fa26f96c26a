#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "prefs/child_process.h"
#include "support/temp_dir.h"

namespace {

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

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
  for (std::size_t i = 4096; i < bytes.size(); i += 4096)
    for (std::size_t j = 0; j < 64 && i + j < bytes.size(); ++j) bytes[i + j] = '\xa5';
  return bytes;
}

// The fallback every refused file gets: an in-memory store that works, one error line
// naming the file and the reason, and the file exactly as it was.
void expectFallback(const std::string& path, const std::string& reason) {
  const std::string before = readBytes(path);
  tp::LogCapture log;
  {
    auto store = tp::PrefStore::open(path, std::chrono::milliseconds(100));
    EXPECT_FALSE(store->persistent());
    store->setInt("LVL", 3);
    EXPECT_EQ(store->getInt("LVL"), 3);
  }
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, tp::LogLevel::Error);
  EXPECT_NE(lines[0].text.find(path), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find(reason), std::string::npos) << lines[0].text;
  EXPECT_EQ(readBytes(path), before) << "the refused file was changed";
}

TEST(PrefStoreFallback, AFileOfGarbageIsRefusedAndLeftAlone) {
  testing_support::TempDir dir;
  const std::string path = dir.file("prefs.db");
  writeBytes(path, garbage(4096));
  expectFallback(path, "not a database");
}

TEST(PrefStoreFallback, ADatabaseWithDamagedPagesIsRefusedAndLeftAlone) {
  testing_support::TempDir dir;
  const std::string path = dir.file("prefs.db");
  writeBytes(path, damagedDatabase(path));
  expectFallback(path, "damaged");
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
        expectFallback(path, c.reason);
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
  expectFallback(path, "locked by another process");

  ASSERT_TRUE(holder.killNow());
  tp::LogCapture log;
  auto store = tp::PrefStore::open(path);
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->getInt("LVL"), 5);
  EXPECT_EQ(log.countAtLevel(tp::LogLevel::Error), 0);
}

}  // namespace
