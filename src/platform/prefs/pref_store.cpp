/*
 * Reads and writes typed preferences through four statements that are compiled once per connection
 * and borrowed for each operation through SqliteStatement::Use. Reads turn a missing row, a failed
 * step or a kind mismatch into the default. Writes pass through write(), which either records a
 * failure for the transaction under way or moves the store into memory and tries again. A null db_
 * marks a store that could not be set up, and the operations here then return early.
 */
#include "platform/prefs/pref_store.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>

#include "platform/engine/log.h"
#include "platform/prefs/pref_schema.h"

namespace tp {
namespace {
static_assert(sizeof(int) == 4, "stored integers are 32-bit");

constexpr std::string_view kHas = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr std::string_view kGet = "SELECT kind, value FROM prefs WHERE key = ?1";
// Replacing kind together with value lets a key change from text to integer in one write.
constexpr std::string_view kSet =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr std::string_view kList = "SELECT key, kind, value FROM prefs ORDER BY key";

constexpr std::string_view kIntKind = "int";
constexpr std::string_view kTextKind = "text";

// The value is read as 64 bits before the range test, so a stored 2147483648 is refused instead of
// wrapping to a negative int.
bool fitsInt(SqliteStatement::Use& row, int column) {
  if (row.columnType(column) != SQLITE_INTEGER) return false;
  const long long v = row.columnInt(column);
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }
}  // namespace

PrefStore::PrefStore() {
  std::string error;
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr) !=
      SQLITE_OK)
    error = db_ ? sqlite3_errmsg(db_) : "out of memory";
  else if (sqlite3_exec(db_, std::string(kPrefsTable).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    error = sqlite3_errmsg(db_);
  else
    setUp(error);
  if (!error.empty()) {
    // Every operation then does nothing and reads give their defaults.
    log::error("preference store: the in-memory store can't be set up (" + error + "); settings are not kept");
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

// Takes ownership of an open connection. The statements are not compiled yet, so setUp() must
// succeed before the first read or write.
PrefStore::PrefStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

// close_v2 waits for the statements, which are members and finalised after this body.
PrefStore::~PrefStore() { sqlite3_close_v2(db_); }

std::unique_ptr<PrefStore> PrefStore::openInMemory() { return std::make_unique<PrefStore>(); }

bool PrefStore::setUp(std::string& error) {
  // Compiling fails when the table or a named column is missing, so this also tests that the
  // connection's table is usable. It stops at the first failure, with the reason in `error`.
  return has_.prepare(db_, kHas, error) && get_.prepare(db_, kGet, error) && set_.prepare(db_, kSet, error) &&
         list_.prepare(db_, kList, error);
}

std::string PrefStore::where() const { return path_.empty() ? "in memory" : path_; }

bool PrefStore::hasKey(std::string_view key) const {
  if (!db_) return false;
  SqliteStatement::Use q(has_);
  q.bind(1, key);
  const int rc = q.step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    log::error("preference store (" + where() + "): looking up " + quoted(key) + " failed: " + sqlite3_errmsg(db_));
  return rc == SQLITE_ROW;
}

int PrefStore::getInt(std::string_view key, int defaultValue) const {
  if (!db_) return defaultValue;
  SqliteStatement::Use q(get_);
  q.bind(1, key);
  const int rc = q.step();
  if (rc == SQLITE_DONE) return defaultValue;
  if (rc != SQLITE_ROW) {
    log::error("preference store (" + where() + "): reading " + quoted(key) + " failed: " + sqlite3_errmsg(db_));
    return defaultValue;
  }
  // The kind alone is not enough: the value column has no declared type, so a row marked as an
  // integer could hold a text or a number too large for int.
  if (q.columnText(0) != kIntKind || !fitsInt(q, 1)) {
    warnMismatch(key, "a 32-bit integer");
    return defaultValue;
  }
  return static_cast<int>(q.columnInt(1));
}

std::string PrefStore::getString(std::string_view key) const {
  if (!db_) return {};
  SqliteStatement::Use q(get_);
  q.bind(1, key);
  const int rc = q.step();
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) {
    log::error("preference store (" + where() + "): reading " + quoted(key) + " failed: " + sqlite3_errmsg(db_));
    return {};
  }
  if (q.columnText(0) != kTextKind) {
    warnMismatch(key, "a text");
    return {};
  }
  return q.columnText(1);
}

void PrefStore::setInt(std::string_view key, int value) { write(key, true, value, {}); }

void PrefStore::setString(std::string_view key, std::string_view value) { write(key, false, 0, value); }

void PrefStore::write(std::string_view key, bool isInt, long long intValue, std::string_view text) {
  if (!db_) return;
  if (!put(key, isInt, intValue, text)) {
    const std::string failure = "writing " + quoted(key) + " failed (" + sqlite3_errmsg(db_) + ")";
    // Inside a transaction the connection must not be switched halfway. The first failure is kept
    // for writeTogether, which rolls back, moves to memory and runs the whole set of writes again.
    if (inTransaction_) {
      if (transactionFailure_.empty()) transactionFailure_ = failure;
      return;
    }
    // This replaces db_ and the statements, so the retry runs on the new connection; if that could
    // not be set up, put() returns false.
    continueInMemory(failure);
    if (!put(key, isInt, intValue, text)) return;
  }
  // A successful write may have changed the key's type, so a later mismatch is worth a new
  // warning.
  if (auto it = warnedKeys_.find(key); it != warnedKeys_.end()) warnedKeys_.erase(it);
}

bool PrefStore::put(std::string_view key, bool isInt, long long intValue, std::string_view text) {
  if (!db_) return false;
  SqliteStatement::Use q(set_);
  q.bind(1, key);
  q.bind(2, isInt ? kIntKind : kTextKind);
  if (isInt)
    q.bind(3, intValue);
  else
    q.bind(3, text);
  // Outside a transaction an autocommit statement: when step returns DONE the write is
  // committed and synced.
  return q.step() == SQLITE_DONE;
}

void PrefStore::warnMismatch(std::string_view key, const char* wanted) const {
  // emplace reports false for a key already in the set, which keeps repeated reads from filling
  // the log.
  if (!warnedKeys_.emplace(key).second) return;
  log::warning("preference store (" + where() + "): " + quoted(key) + " does not hold " + wanted +
               "; reading it gives the default");
}

std::vector<PrefEntry> PrefStore::entries() const {
  std::vector<PrefEntry> out;
  if (!db_) return out;
  SqliteStatement::Use q(list_);
  int rc;
  while ((rc = q.step()) == SQLITE_ROW) {
    PrefEntry e;
    e.key = q.columnText(0);
    e.isInt = q.columnText(1) == kIntKind;
    // An integer row that does not fit is left out of the list, although hasKey() still finds its
    // key.
    if (e.isInt && !fitsInt(q, 2)) {
      warnMismatch(e.key, "a 32-bit integer");
      continue;
    }
    if (e.isInt)
      e.intValue = static_cast<int>(q.columnInt(2));
    else
      e.text = q.columnText(2);
    out.push_back(std::move(e));
  }
  // The loop ends on both completion and error, and only rc tells them apart. After an error the
  // entries read so far are still returned.
  if (rc != SQLITE_DONE)
    log::error("preference store (" + where() + "): listing the keys failed: " + sqlite3_errmsg(db_));
  return out;
}

}  // namespace tp
