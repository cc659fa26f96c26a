#include "platform/analytics/event_store.h"

#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <system_error>

#include "platform/storage/sqlite_file.h"

namespace tp {
namespace {

// As SQLite keeps their text. AUTOINCREMENT adds SQLite's own sequence table and the
// two-column key an automatic index.
constexpr const char* kEventsTable = R"sql(CREATE TABLE events(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  recorded_at TEXT NOT NULL,
  name TEXT NOT NULL))sql";
// The position keeps the parameters in order and completes the key, so one event may carry two
// parameters of the same name. The CHECK turns away NULL and blobs.
constexpr const char* kParametersTable = R"sql(CREATE TABLE event_parameters(
  event_id INTEGER NOT NULL REFERENCES events(id),
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  value CHECK(typeof(value) IN ('integer', 'real', 'text')),
  PRIMARY KEY(event_id, position)))sql";

// Lists the same constants that create the tables, so a change to a table's text reaches both the
// creation and the check.
const sqlite_file::Identity& eventSchema() {
  static const sqlite_file::Identity identity{0x54506576 /* "TPev" */,
                                              1,
                                              {{"table", "event_parameters", kParametersTable},
                                               {"table", "events", kEventsTable},
                                               {"index", "sqlite_autoindex_event_parameters_1", ""},
                                               {"table", "sqlite_sequence", "CREATE TABLE sqlite_sequence(name,seq)"}}};
  return identity;
}

// A column without a declared type keeps each value's storage class: an integer, a
// double and a text come back as what they went in as.
constexpr const char* kInsertEvent = "INSERT INTO events(recorded_at, name) VALUES(?1, ?2)";
constexpr const char* kInsertParameter =
    "INSERT INTO event_parameters(event_id, position, name, value) VALUES(?1, ?2, ?3, ?4)";

AnalyticsDependencyStatus statusOf(int code) {
  // The low byte of an extended code is its primary code: 267 (SQLITE_CORRUPT_VTAB) gives 11,
  // SQLITE_CORRUPT, and so UnavailableInvalid.
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // a foreign table of the same name: the statements don't compile
      return AnalyticsDependencyStatus::UnavailableInvalid;
    default: return AnalyticsDependencyStatus::UnavailableOther;
  }
}

}  // namespace

std::string analyticsTimestampNow() {
  using namespace std::chrono;
  // The time is cut to whole milliseconds, then to midnight UTC; the difference is the time of
  // day. Zero-padded fields keep the texts equally long for four-digit years, so they sort by
  // time.
  const auto now = floor<milliseconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day ymd{day};
  const hh_mm_ss<milliseconds> tod{now - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(tod.hours().count()), static_cast<int>(tod.minutes().count()),
                static_cast<int>(tod.seconds().count()), static_cast<int>(tod.subseconds().count()));
  return text;
}

namespace {

// Every check of the contents that can refuse the file, before anything is written to
// it: its schema, then (as for the preference store) the full integrity check.
std::string refusal(sqlite3* db, sqlite_file::Shape& shape) {
  const sqlite_file::SchemaCheck schema = sqlite_file::checkSchema(db, eventSchema());
  shape = schema.shape;
  if (schema.shape == sqlite_file::Shape::Unreadable) return schema.problem;
  if (schema.shape == sqlite_file::Shape::Foreign) return "it is not an event store: " + schema.problem;
  if (std::string damage = sqlite_file::integrityProblem(db); !damage.empty()) {
    shape = sqlite_file::Shape::Foreign;
    return damage;
  }
  return {};
}

// As long as another copy may be closing the store, a check waits for it.
constexpr int kBusyTimeoutMs = 2000;

AnalyticsEventStore::Opened refused(AnalyticsDependencyStatus status, std::string error) {
  AnalyticsEventStore::Opened result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

}  // namespace

std::string AnalyticsEventStore::refusalOf(const std::filesystem::path& path) {
  const sqlite_file::Header header = sqlite_file::readHeader(path);
  if (!header.problem.empty() || header.empty) return header.problem;
  // Only the open that writes can play an unfinished first start back; it checks then.
  if (sqlite_file::hasHotJournal(path)) return {};
  const sqlite_file::SideFiles sideFiles(path);
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  std::string reason;
  if (code != SQLITE_OK) {
    reason = raw ? sqlite3_errmsg(raw) : "out of memory";
  } else {
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, sideFiles.hadLog() ? 1 : 0, nullptr);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    sqlite_file::Shape shape;
    reason = ::access(path.c_str(), W_OK) != 0 ? "the file is read-only" : refusal(raw, shape);
  }
  sqlite3_close_v2(raw);
  sideFiles.removeNew();
  return reason;
}

AnalyticsEventStore::Opened AnalyticsEventStore::open(const std::filesystem::path& given) {
  // An absolute name is never read as an SQLite URI.
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(given, ec);
  if (ec) return refused(AnalyticsDependencyStatus::UnavailableMissing, ec.message());
  const sqlite_file::Header header = sqlite_file::readHeader(path);
  if (!header.problem.empty()) return refused(AnalyticsDependencyStatus::UnavailableInvalid, header.problem);
  if (!header.exists)
    if (std::string why = sqlite_file::createPrivate(path); !why.empty())
      return refused(AnalyticsDependencyStatus::UnavailableOther, "it can't be created (" + why + ")");
  const sqlite_file::SideFiles sideFiles(path);
  Opened result = openChecked(path, sideFiles.hadLog());
  if (!result.store) {
    sideFiles.removeNew();
    // Takes back only a file that this call made and that is still empty; an empty file that was
    // there before stays.
    if (!header.exists && std::filesystem::file_size(path, ec) == 0 && !ec) std::filesystem::remove(path, ec);
  }
  return result;
}

AnalyticsEventStore::Opened AnalyticsEventStore::openChecked(const std::filesystem::path& path, bool hadLog) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  analytics_sql::Connection db(raw);
  if (code != SQLITE_OK) return refused(statusOf(code), db.message());
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  // A refused file keeps an earlier run's log as it is; a log this open made is empty.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, hadLog ? 1 : 0, nullptr);
  if (sqlite3_db_readonly(db.get(), "main") == 1)
    return refused(AnalyticsDependencyStatus::UnavailableOther, "the file is read-only");
  sqlite_file::Shape shape = sqlite_file::Shape::Foreign;
  if (std::string why = refusal(db.get(), shape); !why.empty())
    return refused(shape == sqlite_file::Shape::Foreign ? AnalyticsDependencyStatus::UnavailableInvalid
                                                        : AnalyticsDependencyStatus::UnavailableOther,
                   why);
  // Losing the last events to a power cut is acceptable; a slow frame per event is not.
  std::string error;
  if (!db.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error))
    return refused(statusOf(sqlite3_errcode(db.get())), error);
  // The tables and the identity are made in one transaction, which also proves the
  // file can be written.
  std::unique_ptr<AnalyticsEventStore> store(new AnalyticsEventStore());
  bool ready = db.exec("BEGIN IMMEDIATE", error);
  if (ready && shape == sqlite_file::Shape::New)
    ready = db.exec(kEventsTable, error) && db.exec(kParametersTable, error);
  if (ready && shape != sqlite_file::Shape::Ours && !sqlite_file::writeIdentity(db.get(), eventSchema())) {
    error = db.message();
    ready = false;
  }
  ready = ready && store->insertEvent_.prepare(db, kInsertEvent, error) &&
          store->insertParameter_.prepare(db, kInsertParameter, error) && db.exec("COMMIT", error);
  if (!ready) {
    Opened result = refused(statusOf(sqlite3_errcode(db.get())), error);
    std::string ignored;
    db.exec("ROLLBACK", ignored);
    return result;
  }
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  store->path_ = path;
  store->db_ = std::move(db);
  Opened result;
  result.store = std::move(store);
  result.status = AnalyticsDependencyStatus::Available;
  return result;
}

bool AnalyticsEventStore::record(std::string_view name, const AnalyticsParameters& parameters, std::string& error) {
  if (!db_.exec("BEGIN IMMEDIATE", error)) return false;
  // The message is taken before the reset, which would leave only the code behind.
  auto run = [this, &error](analytics_sql::Statement& statement) {
    const bool done = statement.step() == SQLITE_DONE;
    if (!done) error = db_.message();
    statement.reset();
    return done;
  };
  insertEvent_.bindText(1, analyticsTimestampNow());
  insertEvent_.bindText(2, name);
  bool ok = run(insertEvent_);
  // Read before the parameters go in, because each of their inserts changes the last row id. After
  // a failed event insert the value is unused: ok keeps the loop from starting.
  const long long eventId = sqlite3_last_insert_rowid(db_.get());
  for (std::size_t i = 0; ok && i < parameters.size(); ++i) {
    insertParameter_.bindInt(1, eventId);
    insertParameter_.bindInt(2, static_cast<long long>(i));
    insertParameter_.bindText(3, parameters[i].name);
    insertParameter_.bindValue(4, parameters[i].value);
    ok = run(insertParameter_);
  }
  if (ok && db_.exec("COMMIT", error)) return true;
  // The rollback writes to its own string, so the caller still gets the error that caused it.
  std::string ignored;
  db_.exec("ROLLBACK", ignored);
  return false;
}

}  // namespace tp
