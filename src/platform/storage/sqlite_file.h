#pragma once
// Checks an SQLite file of the app must pass before anything is written to it, and the
// side files SQLite keeps beside it. Shared by the preference store and the event store:
// a file either store refuses is left exactly as it was found, side files included.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace tp::sqlite_file {

struct Header {
  bool exists = false;
  bool empty = true;    // missing or 0 bytes: a new database
  std::string problem;  // why the file can't be one of ours; empty when it may be
};
// Reads the first bytes of `file` without SQLite: a non-empty file that is not an SQLite
// database, or whose header says it may only be read, has a problem.
Header readHeader(const std::filesystem::path& file);

// Creates `file` empty, mode 0600 whatever the umask (SQLite gives its side files the
// mode of the database). Empty on success, otherwise the reason.
std::string createPrivate(const std::filesystem::path& file);

// The side files that exist before a file is opened; those that appear afterwards are
// removed again when the file is refused.
class SideFiles {
 public:
  explicit SideFiles(const std::filesystem::path& file);
  bool hadLog() const { return hadWal_; }
  // Removes a write-ahead log and index that were not there before, while the log is
  // still empty (only then is nothing in them).
  void removeNew() const;

 private:
  std::filesystem::path wal_, shm_;
  bool hadWal_ = false, hadShm_ = false;
};

// One row of sqlite_schema. Automatic indexes have no SQL text.
struct SchemaEntry {
  std::string type, name, sql;
  bool operator==(const SchemaEntry&) const = default;
};

struct Identity {
  std::int32_t applicationId;  // set at creation
  int version;                 // user_version set at creation
  std::vector<SchemaEntry> schema;  // every row of sqlite_schema, in name order
};

enum class Shape {
  New,       // no schema at all and no identity: made or emptied by nobody
  Ours,      // our identity and exactly our schema
  Adoptable, // exactly our schema made before files carried an identity
  Foreign,   // anything else
  Unreadable, // the schema could not be read (busy, or the file failed): nothing is known
};
struct SchemaCheck {
  Shape shape = Shape::Foreign;
  std::string problem;  // for Foreign: how it differs
};
// Reads the identity and the schema of the open database `db` (nothing is written).
SchemaCheck checkSchema(sqlite3* db, const Identity& ours);
// The full integrity check of the open database `db`: empty when it passes, otherwise
// how it failed ("it is damaged (...)", or the connection's message when the check
// could not run). A quick check misses rows out of key order, and a file with those
// would be written around the damage.
std::string integrityProblem(sqlite3* db);

// True when a rollback journal is left beside `file` (a writer was killed in a
// transaction before the file took its write-ahead log): SQLite plays it back before
// the file can be read, which only a writable connection can.
bool hasHotJournal(const std::filesystem::path& file);

// Writes the identity into the database (inside the caller's transaction).
bool writeIdentity(sqlite3* db, const Identity& ours);

}  // namespace tp::sqlite_file

namespace tp::sqlite_file {

// A copy of `file`, with the log or journal SQLite keeps beside it, in a private
// temporary folder that goes with the object. Opened there, a store is read as SQLite
// would read the original (a log or journal left by a killed writer played back in the
// copy) while nothing is written beside the original, which may be read-only, another
// user's or in use.
class PrivateCopy {
 public:
  explicit PrivateCopy(const std::filesystem::path& file);
  ~PrivateCopy();
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;

  // Empty when the copy was made; otherwise why not.
  const std::string& error() const { return error_; }
  // The copied database, to be opened for reading and writing.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path folder_, path_;
  std::string error_;
};

// Loads what the database `file` holds into the in-memory connection `memory`, writing
// nothing anywhere when no log or journal lies beside it (its bytes are read), and
// otherwise through a PrivateCopy that plays them back. False with the reason in `error`.
bool loadInto(sqlite3* memory, const std::filesystem::path& file, std::string& error);

}  // namespace tp::sqlite_file
