/*
 * Turns the rows of an event store into events in memory, and each event into one line of text.
 * The reader runs a single joined query over a private copy of the store and folds neighbouring
 * rows into events; the formatter then builds the line, and the printer writes it to a stream.
 * Failure travels as text in the result's error, which the printer turns into a log entry and exit
 * code 1.
 */
#include "platform/analytics/recorded_events.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <ostream>
#include <system_error>

#include "platform/analytics/event_store.h"
#include "platform/analytics/sqlite_handle.h"
#include "platform/engine/log.h"
#include "platform/engine/log_escape.h"
#include "platform/storage/sqlite_file.h"

namespace tp {
namespace {

// The left join keeps an event without parameters as one row whose parameter columns are NULL.
// Ordering by event id first puts an event's rows next to each other, which the grouping in
// readRecordedEvents relies on.
constexpr const char* kSelectAll =
    "SELECT e.id, e.recorded_at, e.name, p.name, p.value FROM events e "
    "LEFT JOIN event_parameters p ON p.event_id = e.id ORDER BY e.id, p.position";

// An empty name is not plain, so it prints as "" instead of vanishing from the line. A space or
// "=" also forces quotes, since those separate the fields.
bool plainName(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '.' || c == ':' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  // Unsigned, so bytes from 0x80 up don't compare as below 0x20 and pass through for
  // escapeControls to judge.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// Quoted texts keep non-ASCII letters; C1 controls and bytes that are not UTF-8 are
// escaped as the log escapes them, so no stored text reaches the terminal as a command.
std::string nameText(const std::string& name) { return plainName(name) ? name : escapeControls(quoted(name)); }

// to_chars gives the shortest text that reads back as the same double: 90.0 comes out as "90" and
// gains ".0", while 41.25 stays as it is.
std::string doubleText(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";  // 'n': inf, nan
  return text;
}

std::string valueText(const AnalyticsValue& value) {
  if (const auto* i = std::get_if<long long>(&value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) return doubleText(*d);
  return escapeControls(quoted(std::get<std::string>(value)));
}

}  // namespace

RecordedEvents readRecordedEvents(const std::filesystem::path& givenPath) {
  RecordedEvents result;
  std::error_code ec;
  // An absolute name is never read as an SQLite URI.
  const std::filesystem::path storePath = std::filesystem::absolute(givenPath, ec);
  if (ec) {
    result.error = givenPath.string() + ": " + ec.message();
    return result;
  }
  if (!std::filesystem::exists(storePath, ec)) return result;
  if (const std::string problem = sqlite_file::readHeader(storePath).problem; !problem.empty()) {
    result.error = storePath.string() + ": " + problem;
    return result;
  }
  // Read from a private copy: nothing is written beside the store (no index, no log),
  // and a store that can't be written (another user's, read-only) reads all the same.
  const sqlite_file::PrivateCopy copy(storePath);
  if (!copy.error().empty()) {
    result.error = storePath.string() + ": " + copy.error();
    return result;
  }
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(copy.path().c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  // Takes the handle even when the open failed, since SQLite usually returns one that holds the
  // message and must still be closed. Declared after the copy, it is destroyed before it.
  analytics_sql::Connection db(raw);
  if (code != SQLITE_OK) {
    result.error = storePath.string() + ": " + db.message();
    return result;
  }
  sqlite3_busy_timeout(db.get(), 2000);
  analytics_sql::Statement select;
  std::string error;
  if (!select.prepare(db, kSelectAll, error)) {
    result.error = storePath.string() + ": " + error;
    return result;
  }
  int step;
  while ((step = select.step()) == SQLITE_ROW) {
    const long long id = select.columnInt(0);
    // A new id starts a new event: rows with ids 1, 1, 2 give two events, the first with two
    // parameters.
    if (result.events.empty() || result.events.back().id != id)
      result.events.push_back({id, select.columnText(1), select.columnText(2), {}});
    if (select.columnIsNull(3)) continue;
    AnalyticsParameter parameter{select.columnText(3), 0LL};
    // A value of another storage class drops that parameter only; the event stays.
    if (select.columnValue(4, parameter.value)) result.events.back().parameters.push_back(std::move(parameter));
  }
  // A read that broke off midway returns no events, so a partial list can't pass for the whole
  // store.
  if (step != SQLITE_DONE) {
    result.events.clear();
    result.error = storePath.string() + ": " + db.message();
  }
  return result;
}

std::string formatRecordedEvent(const RecordedEvent& event) {
  std::string line = escapeControls(event.recordedAt) + " " + nameText(event.name);
  for (const AnalyticsParameter& p : event.parameters) line += " " + nameText(p.name) + "=" + valueText(p.value);
  return line;
}

int printRecordedEvents(const std::filesystem::path& dataDir, std::ostream& out) {
  const RecordedEvents read = readRecordedEvents(AnalyticsEventStore::pathIn(dataDir));
  if (!read.error.empty()) {
    log::error("can't read the recorded events: " + read.error);
    return 1;
  }
  for (const RecordedEvent& event : read.events) out << formatRecordedEvent(event) << '\n';
  // Flushed before the test, so a write that fails only on leaving the buffer still gives exit
  // code 1.
  out.flush();
  return out ? 0 : 1;
}

}  // namespace tp
