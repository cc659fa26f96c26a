#pragma once
// The preference store: case-sensitive keys holding either a 32-bit integer or a text,
// kept in an SQLite file. Every write is its own transaction, committed and synced
// before the call returns (write-ahead log, synchronous=FULL), so a write survives the
// process being killed, and a power cut, as soon as the call returns.
//
// A key holds the type of its last write. Reading it as the other type gives the
// caller's default and logs a warning (once per key until it is written again).
// Failures never throw: they are logged and reads give their defaults. The first write
// the file refuses (a full disk, a file-size limit, an I/O error) is logged once; the
// store then goes on in memory from what the file held, so play loses nothing more and
// the file keeps every write acknowledged before.
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/sqlite_statement.h"

struct sqlite3;

namespace tp {

struct PrefEntry {
  std::string key;
  bool isInt = false;
  int intValue = 0;  // when isInt
  std::string text;  // when not isInt
};

class PrefStore {
 public:
  static constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};

  // An in-memory store: nothing outlives the object.
  PrefStore();
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  static std::unique_ptr<PrefStore> openInMemory();
  // The store kept in the file at `path`, created when missing. Never throws: when the
  // file can't be opened or written, isn't a database, fails its integrity check or
  // stays locked by another process beyond `busyTimeout`, this logs one error naming
  // the file and the reason and gives an in-memory store; the file is left as it was.
  static std::unique_ptr<PrefStore> open(const std::string& path,
                                         std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);

  // An in-memory store starting from what the store file at `path` holds, read from a
  // private copy so that nothing is written beside the file; empty when the file is
  // missing or is not an intact store of ours. For a run that can't keep its settings
  // in the file (read-only, a full disk, the data directory held by another copy).
  static std::unique_ptr<PrefStore> openSnapshot(const std::string& path);
  // Why a store opened from a file keeps its settings in memory; empty when it doesn't.
  const std::string& unsavedReason() const { return unsavedReason_; }
  void setUnsavedReason(std::string reason) { unsavedReason_ = std::move(reason); }

  bool hasKey(std::string_view key) const;
  int getInt(std::string_view key, int defaultValue = 0) const;
  void setInt(std::string_view key, int value);
  // An absent key, or one holding an integer, reads as the empty text.
  std::string getString(std::string_view key) const;
  void setString(std::string_view key, std::string_view value);

  // Runs `writes` as one transaction: every write it makes is kept, or none is, even
  // when the process is killed. Reads inside it see its writes; a transaction inside
  // another joins the outer one. When the file refuses the transaction, `writes` runs
  // again on the in-memory store that takes over, from the values before it.
  void writeTogether(const std::function<void()>& writes);

  // Every key with its value, in key order (byte order).
  std::vector<PrefEntry> entries() const;

  // False for an in-memory store, including the fallback of a failed open or write.
  bool persistent() const { return !path_.empty() && !inMemory_; }
  // The file it was opened from, or empty for a store made in memory.
  const std::string& path() const { return path_; }

 private:
  PrefStore(sqlite3* db, std::string path);
  // Creates the table when missing and compiles the statements.
  bool setUp(std::string& error);
  void write(std::string_view key, bool isInt, long long intValue, std::string_view text);
  // One write statement; false (the connection has the reason) when it failed.
  bool put(std::string_view key, bool isInt, long long intValue, std::string_view text);
  // Takes the store into memory with what the file holds, after `failure` (logged once).
  void continueInMemory(const std::string& failure);
  void warnMismatch(std::string_view key, const char* wanted) const;
  std::string where() const;

  sqlite3* db_ = nullptr;
  std::string path_;
  // Compiled once; reads are const but reuse them.
  mutable SqliteStatement has_;
  mutable SqliteStatement get_;
  SqliteStatement set_;
  mutable SqliteStatement list_;
  mutable std::set<std::string, std::less<>> warnedKeys_;
  bool inMemory_ = false;
  bool inTransaction_ = false;
  std::string transactionFailure_;  // the first failed write of the transaction under way
  std::string unsavedReason_;
};

// The store the games use. An in-memory store is installed until the app installs the
// one it opened, so tests and tools never find it missing.
PrefStore& prefs();
// Installs `store` (an in-memory one when null) and gives back the one it replaces.
std::unique_ptr<PrefStore> installPrefs(std::unique_ptr<PrefStore> store);

}  // namespace tp
