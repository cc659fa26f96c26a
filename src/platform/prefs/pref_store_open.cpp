// Opening the store's file: every check that can refuse the file runs before anything
// is written to it, so a file that is refused is left exactly as it was, and so is its
// folder.
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/prefs/pref_schema.h"
#include "platform/prefs/pref_store.h"
#include "platform/storage/sqlite_file.h"

namespace tp {
namespace {
namespace fs = std::filesystem;

// Empty when `p` can be written; otherwise the system's reason.
std::string notWritable(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0 ? std::string() : std::strerror(errno); }

std::string folderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path().string() : std::string(".");
}

// Why the last call on `db` failed, in words a reader of the log can act on.
std::string describeFailure(sqlite3* db, const fs::path& file, std::chrono::milliseconds waited) {
  const int code = sqlite3_extended_errcode(db) & 0xff;
  const std::string message = sqlite3_errmsg(db);
  switch (code) {
    case SQLITE_NOTADB: return "it is not a database (" + message + ")";
    case SQLITE_CORRUPT: return "it is damaged (" + message + ")";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "it is locked by another process (gave up after " + std::to_string(waited.count()) + " ms)";
    default: break;
  }
  if (const std::string why = notWritable(folderOf(file)); !why.empty())
    return "its folder " + folderOf(file) + " is not writable (" + why + ")";
  if (!notWritable(file).empty()) return "the file is read-only";
  std::string reason = "it can't be opened for writing (" + message;
  if (const int err = sqlite3_system_errno(db)) reason += ": " + std::string(std::strerror(err));
  return reason + ")";
}

// Runs one statement; `firstValue` receives the first column of its first row.
bool exec(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
  auto keepFirst = [](void* out, int columns, char** values, char**) {
    auto* first = static_cast<std::string*>(out);
    if (first && first->empty() && columns > 0 && values[0]) *first = values[0];
    return 0;
  };
  return sqlite3_exec(db, sql, keepFirst, firstValue, nullptr) == SQLITE_OK;
}

// Brings the file into use. An empty result means success; otherwise the reason.
std::string prepareFile(sqlite3* db, const fs::path& file, std::chrono::milliseconds busyTimeout, bool hadLog) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.count()));
  // Closing must not fold an earlier run's log into a file we refuse; a log this open
  // made is empty, and SQLite removes it on close. Switched back on once accepted.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, hadLog ? 1 : 0, nullptr);

  if (sqlite3_db_readonly(db, "main") == 1) return "the file is read-only";

  // The full check: a quick check misses rows out of key order, and a store with those
  // would be rewritten around the damage. Its cost is measured by bench_prefs_open.
  std::string check;
  if (!exec(db, "PRAGMA integrity_check(1)", &check)) return describeFailure(db, file, busyTimeout);
  if (check != "ok") return "it is damaged (integrity check: " + check + ")";

  const sqlite_file::SchemaCheck schema = sqlite_file::checkSchema(db, prefSchema());
  if (schema.shape == sqlite_file::Shape::Unreadable) return schema.problem;
  if (schema.shape == sqlite_file::Shape::Foreign) return "it is not a preference store: " + schema.problem;

  // Write-ahead log with FULL sync: each commit is in the log and synced to the disk
  // before the write returns. NORMAL would survive a killed process (the log is in the
  // system's cache) but could lose the last writes to a power cut; the store is written
  // a few times a level, so the sync costs nothing that matters.
  std::string mode;
  if (!exec(db, "PRAGMA journal_mode = WAL", &mode)) return describeFailure(db, file, busyTimeout);
  if (mode != "wal") return "it can't keep a write-ahead log (the journal mode stays " + mode + ")";
  if (!exec(db, "PRAGMA synchronous = FULL")) return describeFailure(db, file, busyTimeout);

  // Takes the write lock once, so a file that can be read but not written is refused
  // now; a new file gets its table and identity, a store of an earlier version its identity.
  bool ok = exec(db, "BEGIN IMMEDIATE");
  if (ok && schema.shape == sqlite_file::Shape::New) ok = exec(db, std::string(kPrefsTable).c_str());
  if (ok && schema.shape != sqlite_file::Shape::Ours) ok = sqlite_file::writeIdentity(db, prefSchema());
  if (ok) ok = exec(db, "COMMIT");
  if (!ok) {
    std::string reason = describeFailure(db, file, busyTimeout);
    exec(db, "ROLLBACK");
    return reason;
  }
  return {};
}

// Opens `file` as a store; null with the reason when it is refused, leaving the file
// and its folder as they were.
sqlite3* openChecked(const fs::path& file, std::chrono::milliseconds busyTimeout, std::string& reason) {
  const sqlite_file::Header header = sqlite_file::readHeader(file);
  if (!header.problem.empty()) {
    reason = header.problem;
    return nullptr;
  }
  if (!header.exists) {
    if (const std::string why = sqlite_file::createPrivate(file); !why.empty()) {
      reason = notWritable(folderOf(file)).empty() ? "it can't be created (" + why + ")"
                                                   : "its folder " + folderOf(file) + " is not writable (" + why + ")";
      return nullptr;
    }
  }
  const sqlite_file::SideFiles sideFiles(file);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    reason = db ? describeFailure(db, file, busyTimeout) : "out of memory";
  else
    reason = prepareFile(db, file, busyTimeout, sideFiles.hadLog());
  if (reason.empty()) return db;
  sqlite3_close_v2(db);
  sideFiles.removeNew();
  std::error_code ec;
  if (!header.exists && fs::file_size(file, ec) == 0 && !ec) fs::remove(file, ec);
  return nullptr;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::open(const std::string& path, std::chrono::milliseconds busyTimeout) {
  // An absolute name is never read as an SQLite URI or as ":memory:".
  std::error_code ec;
  fs::path file = fs::absolute(path, ec);
  if (ec) file = path;

  std::string reason;
  sqlite3* db = path.empty() ? nullptr : openChecked(file, busyTimeout, reason);
  if (path.empty()) reason = "no file name was given";

  if (db) {
    std::unique_ptr<PrefStore> store(new PrefStore(db, file.string()));
    if (store->setUp(reason)) {
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
      log::info("preference store: " + file.string());
      return store;
    }
    reason = "its preference table can't be used (" + reason + ")";
  }
  log::error("preference store: can't use " + file.string() + ": " + reason +
             "; the file is left as it is and this run keeps its settings in memory only");
  std::unique_ptr<PrefStore> store = path.empty() ? openInMemory() : openSnapshot(file.string());
  store->setUnsavedReason(reason);
  return store;
}

std::unique_ptr<PrefStore> PrefStore::openSnapshot(const std::string& path) {
  const sqlite_file::Header header = sqlite_file::readHeader(path);
  if (!header.problem.empty() || header.empty) return openInMemory();
  sqlite3* memory = nullptr;
  if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr) !=
      SQLITE_OK) {
    sqlite3_close_v2(memory);
    return openInMemory();
  }
  std::string error;
  bool loaded = sqlite_file::loadInto(memory, path, error);
  if (loaded) {
    const sqlite_file::Shape shape = sqlite_file::checkSchema(memory, prefSchema()).shape;
    loaded = sqlite_file::integrityProblem(memory).empty() &&
             (shape == sqlite_file::Shape::Ours || shape == sqlite_file::Shape::Adoptable);
  }
  if (!loaded) {
    sqlite3_close_v2(memory);
    if (!error.empty()) log::warning("preference store: what " + path + " holds can't be read: " + error);
    return openInMemory();
  }
  std::unique_ptr<PrefStore> store(new PrefStore(memory, ""));
  if (!store->setUp(error)) return openInMemory();
  return store;
}
}  // namespace tp
