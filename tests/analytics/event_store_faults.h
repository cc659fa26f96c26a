#pragma once
// Event stores as faults leave them: a first start killed inside its rollback journal,
// and a store of the app with one byte of a page changed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/analytics/event_store.h"

namespace event_store_faults {

inline std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A new file whose first writer died mid-transaction in rollback mode, as a kill in the
// first milliseconds of a first start leaves it: pages already spilled into the file and
// a hot journal beside it that only a writable connection can play back.
inline void killedInItsJournal(const std::string& path) {
  std::ofstream(path, std::ios::binary).flush();
  const pid_t child = fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // A first transaction gives the file its header and leaves no schema, as the
    // first start's switch to a write-ahead log does; in the second a tiny cache spills
    // the pages into the file before any commit.
    sqlite3_exec(db,
                 "CREATE TABLE scratch(x); DROP TABLE scratch;"
                 "PRAGMA cache_size = 1; BEGIN; CREATE TABLE half(x);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                 "INSERT INTO half SELECT randomblob(600) FROM n;",
                 nullptr, nullptr, nullptr);
    _exit(0);  // no commit, no rollback, no close
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::ifstream journal(path + "-journal", std::ios::binary | std::ios::ate);
  ASSERT_GT(static_cast<long long>(journal.tellg()), 0) << "no hot journal was left";
}

// A store the app wrote, with enough events for a handful of pages, closed cleanly.
inline void storeWithEvents(const std::string& path) {
  auto opened = tp::AnalyticsEventStore::open(path);
  ASSERT_TRUE(opened.store) << opened.error;
  std::string error;
  for (int i = 0; i < 300; ++i)
    ASSERT_TRUE(opened.store->record("level_complete", {tp::AnalyticsParameter::integer("level_number", i)}, error))
        << error;
}

// One byte of `page` (from 1) changed: the page's kind, which only a read of that page
// (the integrity check, or the query that reaches it) notices.
inline void flipPageKind(const std::string& path, int page) {
  std::string bytes = bytesOf(path);
  const std::size_t at = static_cast<std::size_t>(page - 1) * 4096;
  ASSERT_LT(at, bytes.size()) << "the store has fewer pages";
  bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace event_store_faults
