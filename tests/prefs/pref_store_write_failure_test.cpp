// A file that stops taking writes part-way through a run (a full disk, a file-size
// limit): one error, play goes on in memory with every value readable, and the file
// keeps what was acknowledged before. And writes made together stay together.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "prefs/child_process.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// What the child saw after the file stopped taking writes.
struct Seen {
  int errors = -1;
  bool persistent = true;
  int points = 0, lvl = 0, coins = 0, skin = 0;
};

// The file limit is the size the files have now: the next page the log needs fails.
void limitFileSize(const fs::path& dir) {
  signal(SIGXFSZ, SIG_IGN);
  std::uintmax_t largest = 0;
  for (const auto& e : fs::directory_iterator(dir)) largest = std::max(largest, e.file_size());
  const rlimit limit{largest, largest};
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Fills the small file system the store is on.
void fillDisk(const fs::path& dir) {
  std::ofstream filler(dir / "filler", std::ios::binary);
  const std::string block(4096, 'f');
  while (filler.write(block.data(), block.size())) filler.flush();
}

struct Case {
  const char* name;
  bool ownFileSystem;  // a tmpfs of its own, so the disk can be filled
  void (*exhaust)(const fs::path& dir);
  bool together;  // the failing writes are one transaction
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PrefStoreWriteFailure : public ::testing::TestWithParam<Case> {};

TEST_P(PrefStoreWriteFailure, OneErrorThenPlayInMemoryAndTheFileKeepsWhatCameBefore) {
  const Case& c = GetParam();
  testing_support::TempDir tmp;
  const fs::path dir = tmp.path() / "data";
  fs::create_directory(dir);
  if (c.ownFileSystem && mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "can't mount a small file system here (needs root)";
  const std::string path = (dir / "prefs.db").string();

  prefs_test::Child child([&](int fd) {
    auto store = tp::PrefStore::open(path);
    store->setInt("POINTS", 142);
    c.exhaust(dir);
    tp::LogCapture log;
    for (int i = 1; i <= 40; ++i) {
      if (c.together) {
        store->writeTogether([&] {
          store->setInt("COINS", i * 10);
          store->setInt("SKIN" + std::to_string(i % 3), 1);
          store->setString("NOTE", std::string(2000, 'n'));
        });
      }
      store->setInt("LVL", i);
    }
    Seen seen{log.countAtLevel(tp::LogLevel::Error), store->persistent(), store->getInt("POINTS"),
              store->getInt("LVL"), store->getInt("COINS"), store->getInt("SKIN1")};
    prefs_test::report(fd, seen);
  });
  Seen seen;
  const bool reported = child.read(seen);
  if (c.ownFileSystem) {
    tp::LogCapture quiet;
    auto store = tp::PrefStore::open(path);
    EXPECT_EQ(store->getInt("POINTS"), 142) << "the value written before the disk filled is gone";
    store.reset();
    umount2(dir.c_str(), MNT_DETACH);
  }
  ASSERT_TRUE(reported) << "the child died (a signal?) instead of reporting";
  EXPECT_EQ(seen.errors, 1);
  EXPECT_FALSE(seen.persistent);
  EXPECT_EQ(seen.points, 142);
  EXPECT_EQ(seen.lvl, 40);
  if (c.together) {
    EXPECT_EQ(seen.coins, 400);
    EXPECT_EQ(seen.skin, 1);
  }
  if (!c.ownFileSystem) {
    EXPECT_EQ(tp::PrefStore::open(path)->getInt("POINTS"), 142);
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, PrefStoreWriteFailure,
                         ::testing::Values(Case{"FileSizeLimit", false, limitFileSize, false},
                                           Case{"FileSizeLimitInATransaction", false, limitFileSize, true},
                                           Case{"FullDisk", true, fillDisk, false},
                                           Case{"FullDiskInATransaction", true, fillDisk, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreTogether, AKillInsideATransactionKeepsNoneOfItsWrites) {
  testing_support::TempDir dir;
  const std::string path = dir.file("prefs.db");
  tp::PrefStore::open(path)->setInt("POINTS", 100);
  prefs_test::Child child([&](int fd) {
    auto store = tp::PrefStore::open(path);
    store->writeTogether([&] {
      store->setInt("POINTS", 150);
      prefs_test::report(fd, store->getInt("POINTS"));  // reads inside see the write
      store->setInt("LVL", 2);
      for (;;) pause();
    });
  });
  int seenInside = 0;
  ASSERT_TRUE(child.read(seenInside));
  EXPECT_EQ(seenInside, 150);
  ASSERT_TRUE(child.killNow());
  auto store = tp::PrefStore::open(path);
  EXPECT_EQ(store->getInt("POINTS"), 100);
  EXPECT_FALSE(store->hasKey("LVL"));
}

TEST(PrefStoreTogether, WritesMadeTogetherAreKeptTogetherAndNest) {
  testing_support::TempDir dir;
  const std::string path = dir.file("prefs.db");
  {
    auto store = tp::PrefStore::open(path);
    store->writeTogether([&] {
      store->setInt("POINTS", 7);
      store->writeTogether([&] { store->setInt("LVL", 3); });
      store->setString("NOTE", "both");
    });
  }
  auto store = tp::PrefStore::open(path);
  EXPECT_EQ(store->getInt("POINTS"), 7);
  EXPECT_EQ(store->getInt("LVL"), 3);
  EXPECT_EQ(store->getString("NOTE"), "both");
}

}  // namespace
