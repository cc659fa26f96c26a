#include "platform/analytics/event_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>

namespace tp {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS events(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  recorded_at TEXT NOT NULL,
  name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS event_parameters(
  event_id INTEGER NOT NULL REFERENCES events(id),
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  value CHECK(typeof(value) IN ('integer', 'real', 'text')),
  PRIMARY KEY(event_id, position));
)sql";

// A column without a declared type keeps each value's storage class: an integer, a
// double and a text come back as what they went in as.
constexpr const char* kInsertEvent = "INSERT INTO events(recorded_at, name) VALUES(?1, ?2)";
constexpr const char* kInsertParameter =
    "INSERT INTO event_parameters(event_id, position, name, value) VALUES(?1, ?2, ?3, ?4)";

AnalyticsDependencyStatus statusOf(int code) {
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

AnalyticsEventStore::Opened AnalyticsEventStore::open(const std::filesystem::path& path) {
  Opened result;
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  analytics_sql::Connection db(raw);
  if (code != SQLITE_OK) {
    result.status = statusOf(code);
    result.error = db.message();
    return result;
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), 2000);
  // Losing the last events to a power cut is acceptable; a slow frame per event is not.
  std::string error;
  if (!db.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) {
    result.status = statusOf(sqlite3_errcode(db.get()));
    result.error = error;
    return result;
  }
  // The tables are made and checked in one transaction: a foreign database that only
  // shares a table name is left exactly as it was.
  std::unique_ptr<AnalyticsEventStore> store(new AnalyticsEventStore());
  const bool ready = db.exec("BEGIN IMMEDIATE", error) && db.exec(kSchema, error) &&
                     store->insertEvent_.prepare(db, kInsertEvent, error) &&
                     store->insertParameter_.prepare(db, kInsertParameter, error) && db.exec("COMMIT", error);
  if (!ready) {
    result.status = statusOf(sqlite3_errcode(db.get()));
    result.error = error;
    std::string ignored;
    db.exec("ROLLBACK", ignored);
    return result;
  }
  store->path_ = path;
  store->db_ = std::move(db);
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
  const long long eventId = sqlite3_last_insert_rowid(db_.get());
  for (std::size_t i = 0; ok && i < parameters.size(); ++i) {
    insertParameter_.bindInt(1, eventId);
    insertParameter_.bindInt(2, static_cast<long long>(i));
    insertParameter_.bindText(3, parameters[i].name);
    insertParameter_.bindValue(4, parameters[i].value);
    ok = run(insertParameter_);
  }
  if (ok && db_.exec("COMMIT", error)) return true;
  std::string ignored;
  db_.exec("ROLLBACK", ignored);
  return false;
}

}  // namespace tp
