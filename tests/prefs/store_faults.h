#pragma once
// Store files the app must refuse, each made the way the fault was found, and a store
// as the app wrote it before store files carried an identity.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"

namespace store_faults {

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file with SQLite alone; the first value of the last row, or the error.
inline std::string sql(const std::string& path, const std::string& statements) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return "can't open";
  char* error = nullptr;
  sqlite3_exec(
      db, statements.c_str(),
      [](void* o, int, char** values, char**) {
        *static_cast<std::string*>(o) = values[0] ? values[0] : "";
        return 0;
      },
      &out, &error);
  if (error) out = error;
  sqlite3_free(error);
  sqlite3_close(db);
  return out;
}

// A store of the app holding POINTS = 142.
inline void progressStore(const std::string& path) {
  auto store = tp::PrefStore::open(path);
  store->setInt("POINTS", 142);
  store->setInt("LVL", 9);
}

struct Fault {
  const char* name;
  void (*make)(const std::string& path);
  const char* reason;  // in the one error line
};

inline void keyOutOfOrder(const std::string& path) {
  {
    auto store = tp::PrefStore::open(path);
    for (int i = 100; i < 200; ++i) store->setInt("key" + std::to_string(i), i);
    store->setInt("POINTS", 142);
  }
  // One flipped byte: key150 becomes key950, now out of key order, a change only the
  // full integrity check sees.
  std::string bytes = readBytes(path);
  const std::size_t at = bytes.find("key150");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 3] = '9';
  writeBytes(path, bytes);
  ASSERT_EQ(sql(path, "PRAGMA quick_check"), "ok") << "the damage must be one a quick check misses";
  ASSERT_NE(sql(path, "PRAGMA integrity_check"), "ok");
}

inline void readOnlyHeader(const std::string& path) {
  progressStore(path);
  std::string bytes = readBytes(path);
  bytes[18] = '\xfd';
  writeBytes(path, bytes);
}

inline void foreignDatabase(const std::string& path) {
  sql(path, "CREATE TABLE notes(title TEXT); INSERT INTO notes VALUES('keep me')");
}

inline void renamedTable(const std::string& path) {
  progressStore(path);
  sql(path, "ALTER TABLE prefs RENAME TO prefs_old");
}

inline void integerKey(const std::string& path) {
  sql(path, "CREATE TABLE prefs(key INTEGER PRIMARY KEY, kind TEXT, value); INSERT INTO prefs VALUES(1, 'int', 5)");
}

inline void abortingTrigger(const std::string& path) {
  progressStore(path);
  sql(path, "CREATE TRIGGER no_writes BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
}

inline void oneByte(const std::string& path) { writeBytes(path, "x"); }

inline const std::vector<Fault>& refusedStores() {
  static const std::vector<Fault> faults = {
      {"KeyOutOfOrder", keyOutOfOrder, "damaged"},
      {"ReadOnlyHeader", readOnlyHeader, "read-only"},
      {"ForeignDatabase", foreignDatabase, "not a preference store"},
      {"RenamedTable", renamedTable, "not a preference store"},
      {"IntegerKeyColumn", integerKey, "not a preference store"},
      {"AbortingTrigger", abortingTrigger, "not a preference store"},
      {"OneByteFile", oneByte, "not a database"},
  };
  return faults;
}

// The store as the app made it before files carried an identity: the same table, no id.
inline void storeWithoutIdentity(const std::string& path) {
  sql(path,
      "PRAGMA journal_mode = WAL;"
      "CREATE TABLE IF NOT EXISTS prefs ( key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
      "('int', 'text')), value NOT NULL) WITHOUT ROWID;"
      "INSERT INTO prefs VALUES('POINTS', 'int', 142)");
}

// Files beside `path` that SQLite keeps while a database is in use.
inline std::vector<std::string> sideFilesOf(const std::string& path) {
  std::vector<std::string> found;
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    std::ifstream in(path + side);
    if (in) found.push_back(path + side);
  }
  return found;
}

// The fallback every refused file gets: an in-memory store that works, one error line
// naming the file and the reason, and the file exactly as it was with no side file added.
inline void expectRefused(const std::string& path, const std::string& reason) {
  const std::string before = readBytes(path);
  const std::vector<std::string> sideFilesBefore = sideFilesOf(path);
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
  EXPECT_EQ(sideFilesOf(path), sideFilesBefore) << "side files appeared beside the refused file";
}

}  // namespace store_faults
