#pragma once
// Kills a store writer with SIGKILL at random moments, again and again, on one file.
// The writer (a forked child) goes on from the last index the file holds, writing an
// integer or a text under a new key and then the index itself, and acknowledges each
// index once both calls returned. After every kill the file must open as a store, pass
// SQLite's integrity check and hold every acknowledged write.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "prefs/child_process.h"

namespace robustness {

inline std::string integrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "can't open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] ? values[0] : "";
          return 0;
        },
        &result, nullptr);
  }
  sqlite3_close(db);
  return result;
}

inline std::string keyFor(int i) { return "K" + std::to_string(i); }

inline void writeUntilKilled(const std::string& path, int reportFd) {
  auto store = tp::PrefStore::open(path);
  if (!store->persistent()) _exit(4);
  for (int i = store->getInt("N") + 1;; ++i) {
    if (i % 2 == 0)
      store->setInt(keyFor(i), i);
    else
      store->setString(keyFor(i), std::to_string(i));
    store->setInt("N", i);
    prefs_test::report(reportFd, i);
  }
}

// Checks the file after a kill and gives the index it holds. `acknowledged` is the highest
// index acknowledged so far; `before` the index the file held when the writer started
// (a write that was durable but not yet acknowledged is where the next writer goes on).
inline int expectAcknowledgedWrites(const std::string& path, int acknowledged, int before) {
  EXPECT_EQ(integrityCheck(path), "ok");
  tp::LogCapture log;
  auto store = tp::PrefStore::open(path);
  EXPECT_TRUE(store->persistent());
  const int n = store->getInt("N");
  EXPECT_GE(n, acknowledged);
  EXPECT_LE(n, std::max(acknowledged, before) + 1) << "more writes than the writer made";
  int found = 0;
  for (const tp::PrefEntry& e : store->entries()) {
    if (e.key == "N") continue;
    const int i = std::stoi(e.key.substr(1));
    EXPECT_EQ(e.isInt, i % 2 == 0) << e.key;
    EXPECT_EQ(e.isInt ? e.intValue : std::stoi(e.text), i) << e.key;
    ++found;
  }
  // K1..Kn, plus the one under way whose index was not yet written.
  EXPECT_GE(found, n);
  EXPECT_LE(found, n + 1);
  EXPECT_EQ(log.countAtLevel(tp::LogLevel::Error), 0);
  return n;
}

inline void killWriterRepeatedly(const std::string& path, int kills, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  int acknowledged = 0;
  int held = 0;  // the index in the file
  int killedBeforeFirstWrite = 0;
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k + 1));
    prefs_test::Child child([&](int fd) { writeUntilKilled(path, fd); });
    ASSERT_TRUE(child.started());
    // Mostly in the middle of the stream of writes; sometimes while the store opens.
    const bool early = std::uniform_int_distribution<int>(0, 9)(rng) == 0;
    int ack = 0;
    if (!early) {
      ASSERT_TRUE(child.read(ack)) << "the writer stopped before its first write";
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(rng)));
    ASSERT_TRUE(child.killNow());
    for (int more; child.read(more);) ack = more;
    if (ack == 0) ++killedBeforeFirstWrite;
    acknowledged = std::max(acknowledged, ack);
    held = expectAcknowledgedWrites(path, acknowledged, held);
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(acknowledged, kills) << "too few writes between the kills to tell anything";
  ::testing::Test::RecordProperty("acknowledged_writes", acknowledged);
  ::testing::Test::RecordProperty("kills_before_first_write", killedBeforeFirstWrite);
}

}  // namespace robustness
