/*
 * Decides whether an SQLite file may be used as one of the app's stores, and reads one without
 * touching the original. The checks go from cheap to thorough: raw header bytes, then identity and
 * schema through an open connection, then the integrity check. Failures come back as short phrases
 * for a log line, an empty one meaning no problem. The side file record has to be taken before
 * SQLite opens the database, because it compares what existed then with what exists later. Loading
 * into memory takes the file's bytes directly, or goes through a temporary copy when a log or
 * journal has content.
 */
#include "platform/storage/sqlite_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace tp::sqlite_file {
namespace {
namespace fs = std::filesystem;

// The length is given because the sixteenth byte is a NUL belonging to the signature; a view built
// from the bare literal would stop at 15.
constexpr std::string_view kMagic{"SQLite format 3\0", 16};
constexpr std::size_t kHeaderSize = 100;
// Bytes 18 and 19 give the format needed to write and to read the file: 1 (rollback
// journal) or 2 (write-ahead log). SQLite opens a file with a higher write format
// as read-only without a word, so every write would fail later.
constexpr std::size_t kWriteFormat = 18, kReadFormat = 19;

// lstat looks at the name itself, so a symbolic link counts as present even when its target is
// gone.
bool present(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// Gives -1 when stat fails, so callers can tell a missing file from one of 0 bytes.
std::int64_t sizeOf(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

// Leaves `out` untouched on failure. Finalizing is right on every path, since SQLite ignores a
// null statement.
bool pragmaInt(sqlite3* db, const char* sql, long long& out) {
  sqlite3_stmt* stmt = nullptr;
  bool ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW;
  if (ok) out = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  return ok;
}

std::string text(sqlite3_stmt* stmt, int column) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return t ? std::string(t) : std::string();
}

// The name order matters: checkSchema compares this list with Identity::schema position by
// position.
bool readSchema(sqlite3* db, std::vector<SchemaEntry>& out) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema ORDER BY name", -1, &stmt, nullptr) !=
      SQLITE_OK)
    return false;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) out.push_back({text(stmt, 0), text(stmt, 1), text(stmt, 2)});
  sqlite3_finalize(stmt);
  // A loop ended by an error leaves a partial list in `out`; only SQLITE_DONE means every row was
  // seen.
  return rc == SQLITE_DONE;
}

std::string describe(const SchemaEntry& e) { return e.type + " " + e.name; }

// How `found` differs from `wanted`, for the log.
std::string difference(const std::vector<SchemaEntry>& found, const std::vector<SchemaEntry>& wanted) {
  for (const SchemaEntry& w : wanted) {
    bool sameName = false;
    for (const SchemaEntry& f : found) {
      if (f.name != w.name) continue;
      sameName = true;
      if (f != w) return describe(f) + " is not shaped as ours";
    }
    if (!sameName) return "it has no " + describe(w);
  }
  for (const SchemaEntry& f : found)
    if (std::find(wanted.begin(), wanted.end(), f) == wanted.end()) return "it also holds " + describe(f);
  // Reached when both lists hold equal entries but still compare unequal, for instance through
  // their order.
  return "its schema differs from ours";
}
}  // namespace

Header readHeader(const fs::path& file) {
  Header h;
  // Never waiting on a pipe planted at the name: it is looked at, then refused.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Only ENOENT means there is no file. Any other failure, such as a denied permission, reports
    // an existing file with a problem, so it isn't mistaken for a new database.
    h.exists = errno != ENOENT;
    if (h.exists) h.problem = std::string("it can't be read (") + std::strerror(errno) + ")";
    return h;
  }
  h.exists = true;
  struct stat st {};
  std::array<unsigned char, kHeaderSize> bytes{};
  ssize_t got = 0;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    h.problem = "it is not a regular file";
  } else if (st.st_size > 0) {
    h.empty = false;
    got = ::read(fd, bytes.data(), bytes.size());
    // A failed read (-1) and a short one both land here: a 40-byte file is refused even if it
    // begins with the signature.
    if (got < static_cast<ssize_t>(kHeaderSize) ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic)
      h.problem = "it is not a database (" + std::to_string(st.st_size) + " bytes without an SQLite header)";
    else if (bytes[kWriteFormat] > 2 || bytes[kReadFormat] > 2)
      h.problem = "its header marks it read-only (file format " + std::to_string(bytes[kWriteFormat]) + "/" +
                  std::to_string(bytes[kReadFormat]) + ")";
  }
  ::close(fd);
  return h;
}

std::string createPrivate(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Counts as success, but the existing file's mode is left alone.
    if (errno == EEXIST) return {};  // made meanwhile: SQLite takes it from here
    return std::strerror(errno);
  }
  // The umask can take bits from the mode given to open: 0600 under a umask of 0200 becomes 0400.
  // fchmod isn't subject to it.
  const bool ok = ::fchmod(fd, 0600) == 0;
  // Saved first, because close may overwrite errno.
  const int err = errno;
  ::close(fd);
  return ok ? std::string() : std::strerror(err);
}

SideFiles::SideFiles(const fs::path& file)
    : wal_(file.string() + "-wal"), shm_(file.string() + "-shm"), hadWal_(present(wal_)), hadShm_(present(shm_)) {}

void SideFiles::removeNew() const {
  if (!hadWal_ && present(wal_)) {
    if (sizeOf(wal_) != 0) return;  // someone wrote to it: not ours to take away
    ::unlink(wal_.c_str());
  }
  // The index goes only when no log remains, because a remaining log may still be in use with it.
  // Unlinking a name that doesn't exist does no harm.
  if (!hadShm_ && !present(wal_)) ::unlink(shm_.c_str());
}

SchemaCheck checkSchema(sqlite3* db, const Identity& ours) {
  SchemaCheck result;
  long long applicationId = 0, version = 0;
  std::vector<SchemaEntry> found;
  // The chain stops at the first failure, so the error code and message read below belong to that
  // call.
  if (!pragmaInt(db, "PRAGMA application_id", applicationId) || !pragmaInt(db, "PRAGMA user_version", version) ||
      !readSchema(db, found)) {
    result.shape = Shape::Unreadable;
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5, which is
    // SQLITE_BUSY.
    const int code = sqlite3_errcode(db) & 0xff;
    result.problem = code == SQLITE_BUSY || code == SQLITE_LOCKED
                         ? std::string("it is busy: another process is writing it (") + sqlite3_errmsg(db) + ")"
                         : std::string("its schema can't be read (") + sqlite3_errmsg(db) + ")";
    return result;
  }
  // The order of the cases below matters: the schema is compared only once the identity either
  // matches or is wholly absent. An id of 0 with version 3 is therefore refused for its version,
  // whatever tables it has. Branches that set only a problem keep the default shape, Foreign.
  const bool unmarked = applicationId == 0 && version == 0;
  if (found.empty() && unmarked) {
    result.shape = Shape::New;
  } else if (applicationId != 0 && applicationId != ours.applicationId) {
    result.problem = "it belongs to another program (application id " + std::to_string(applicationId) + ")";
  } else if (applicationId == ours.applicationId && version != ours.version) {
    result.problem = "it was made by another version (schema version " + std::to_string(version) + ")";
  } else if (!unmarked && applicationId == 0) {
    result.problem = "it carries a foreign schema version (" + std::to_string(version) + ")";
  } else if (found != ours.schema) {
    result.problem = difference(found, ours.schema);
  } else {
    result.shape = unmarked ? Shape::Adoptable : Shape::Ours;
  }
  return result;
}

std::string integrityProblem(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  std::string first;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) first = text(stmt, 0);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) {
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) return std::string("it is damaged (") + sqlite3_errmsg(db) + ")";
    return std::string("its integrity can't be checked (") + sqlite3_errmsg(db) + ")";
  }
  return first == "ok" ? std::string() : "it is damaged (integrity check: " + first + ")";
}

bool hasHotJournal(const fs::path& file) { return sizeOf(file.string() + "-journal") > 0; }

bool writeIdentity(sqlite3* db, const Identity& ours) {
  // Pragmas take no bound parameters; both values are our own constants.
  const std::string sql = "PRAGMA application_id = " + std::to_string(ours.applicationId) +
                          "; PRAGMA user_version = " + std::to_string(ours.version);
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace tp::sqlite_file

namespace tp::sqlite_file {

PrivateCopy::PrivateCopy(const fs::path& file) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "twinplay-read-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` then holds the real folder name.
  if (ec || !::mkdtemp(pattern.data())) {
    error_ = std::string("no private folder for a copy (") + (ec ? ec.message() : std::strerror(errno)) + ")";
    return;
  }
  // Set only once the folder exists, so the destructor removes nothing else. A copy that fails
  // further on still has its folder removed.
  folder_ = pattern;
  path_ = folder_ / file.filename();
  // The shared-memory index is left out, since SQLite rebuilds it from the log.
  for (const char* side : {"", "-wal", "-journal"}) {
    const fs::path from = file.string() + side;
    struct stat st {};
    if (*side && ::stat(from.c_str(), &st) != 0) continue;  // no such side file
    // Only regular files: a pipe would hold the copy forever.
    if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      error_ = from.string() + " is not a regular file";
      return;
    }
    fs::copy_file(from, path_.string() + side, ec);
    if (ec) {
      error_ = "can't copy " + from.string() + " (" + ec.message() + ")";
      return;
    }
  }
}

PrivateCopy::~PrivateCopy() {
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

bool loadInto(sqlite3* memory, const fs::path& file, std::string& error) {
  if (sizeOf(file.string() + "-wal") <= 0 && !hasHotJournal(file)) {
    // The whole file as bytes: no copy on disk, so no disk or file-size limit stops it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      error = fd < 0 ? std::strerror(errno) : "it is not a regular file";
      if (fd >= 0) ::close(fd);
      return false;
    }
    const auto size = static_cast<sqlite3_int64>(st.st_size);
    // SQLite's own allocator is required, because the connection will release the buffer with
    // sqlite3_free.
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size)));
    sqlite3_int64 got = 0;
    // One read may return less than asked. An error or a file that shrank ends the loop early, and
    // the size comparison below catches it.
    while (bytes && got < size) {
      const ssize_t n = ::read(fd, bytes + got, static_cast<std::size_t>(size - got));
      if (n <= 0) break;
      got += n;
    }
    ::close(fd);
    if (!bytes || got != size) {
      sqlite3_free(bytes);
      error = "it can't be read whole";
      return false;
    }
    // A file kept with a write-ahead log says so in its header; in memory it has none.
    if (size >= static_cast<sqlite3_int64>(kHeaderSize)) bytes[kWriteFormat] = bytes[kReadFormat] = 1;
    // The connection owns the bytes from here, and may grow them.
    if (sqlite3_deserialize(memory, "main", bytes, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK) {
      // The bytes aren't freed here: with FREEONCLOSE, SQLite frees them even when deserializing
      // fails.
      error = sqlite3_errmsg(memory);
      return false;
    }
    return true;
  }
  const PrivateCopy copy(file);
  if (!copy.error().empty()) {
    error = copy.error();
    return false;
  }
  sqlite3* db = nullptr;
  // Opened for writing because playing back a log or journal changes the copy.
  bool ok = sqlite3_open_v2(copy.path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", db, "main");
    ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    // Finish stands first in the condition so that it runs even after a failed step, releasing the
    // backup.
    ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
  }
  if (!ok) error = sqlite3_errmsg(db ? db : memory);
  sqlite3_close_v2(db);
  return ok;
}

}  // namespace tp::sqlite_file
