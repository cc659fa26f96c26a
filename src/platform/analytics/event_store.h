#pragma once
// The analytics service's event store: an SQLite file (analytics.db in the data
// directory) holding each recorded event with its time, its name and its parameters in
// order. Names and values go in as bound parameters only, so whatever text an event
// carries is kept verbatim and never read as SQL.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/analytics/analytics_parameter.h"
#include "platform/analytics/dependency_status.h"
#include "platform/analytics/sqlite_handle.h"

namespace tp {

class AnalyticsEventStore {
 public:
  static constexpr const char* kFileName = "analytics.db";
  static std::filesystem::path pathIn(const std::filesystem::path& dataDir) { return dataDir / kFileName; }

  struct Opened {
    std::unique_ptr<AnalyticsEventStore> store;  // null unless status is Available
    AnalyticsDependencyStatus status = AnalyticsDependencyStatus::UnavailableOther;
    std::string error;  // why it is unavailable
  };
  // Opens the store at `path`, creating the file (mode 0600) and its tables when
  // missing. A file that is refused (not a database, damaged, read-only, not shaped as
  // an event store) is left exactly as it was, and so is its folder.
  static Opened open(const std::filesystem::path& path);
  // Why an existing file at `path` would be refused, found by reading it only; empty
  // when there is no file or it would be taken.
  static std::string refusalOf(const std::filesystem::path& path);

  const std::filesystem::path& path() const { return path_; }
  // Records one event at the current UTC time, all or nothing; false (with the reason
  // in `error`) when the store refused it.
  bool record(std::string_view name, const AnalyticsParameters& parameters, std::string& error);

 private:
  AnalyticsEventStore() = default;
  static Opened openChecked(const std::filesystem::path& path, bool hadLog);

  std::filesystem::path path_;
  analytics_sql::Connection db_;
  analytics_sql::Statement insertEvent_;
  analytics_sql::Statement insertParameter_;
};

// The current UTC time as the store writes it: 2024-05-31T12:07:09.123Z.
std::string analyticsTimestampNow();

}  // namespace tp
