// What the store does when its file stops taking writes, and its transactions.
#include <sqlite3.h>

#include "platform/engine/log.h"
#include "platform/prefs/pref_schema.h"
#include "platform/prefs/pref_store.h"

namespace tp {

void PrefStore::writeTogether(const std::function<void()>& writes) {
  if (!db_ || inTransaction_ || inMemory_ || path_.empty()) {
    // Joined to the transaction under way, or in memory, where nothing outlives the run.
    writes();
    return;
  }
  std::string failure;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    failure = std::string("starting a transaction failed (") + sqlite3_errmsg(db_) + ")";
  } else {
    inTransaction_ = true;
    transactionFailure_.clear();
    writes();
    inTransaction_ = false;
    failure = transactionFailure_;
    if (failure.empty() && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      failure = std::string("committing failed (") + sqlite3_errmsg(db_) + ")";
    if (failure.empty()) return;
    // Some failures end the transaction by themselves; this one finds none then.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  continueInMemory(failure);
  writes();
}

void PrefStore::continueInMemory(const std::string& failure) {
  sqlite3* memory = nullptr;
  std::string lost;
  if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr) !=
      SQLITE_OK) {
    lost = "; the values stored before can't be read either (out of memory)";
  } else if (sqlite3_backup* copy = sqlite3_backup_init(memory, "main", db_, "main")) {
    sqlite3_backup_step(copy, -1);
    if (sqlite3_backup_finish(copy) != SQLITE_OK) lost = std::string("; copying what it holds failed (") + sqlite3_errmsg(memory) + ")";
  } else {
    lost = std::string("; copying what it holds failed (") + sqlite3_errmsg(memory) + ")";
  }
  if (!lost.empty() && memory) sqlite3_exec(memory, std::string(kPrefsTable).c_str(), nullptr, nullptr, nullptr);

  log::error("preference store (" + path_ + "): " + failure + "; the file keeps what was written before" + lost +
             ", and this run keeps its settings in memory from now on");
  // The statements belong to the file's connection; they go before it closes.
  has_.finalize();
  get_.finalize();
  set_.finalize();
  list_.finalize();
  sqlite3_close_v2(db_);
  db_ = memory;
  inMemory_ = true;
  std::string error;
  if (!db_ || !setUp(error)) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

}  // namespace tp
