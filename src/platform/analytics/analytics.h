#pragma once
// The analytics service: ours and local. Events with typed parameters are kept in an
// event store in the data directory (see event_store.h) rather than sent anywhere.
//
//   Analytics::setDataDirectory(dir);                    // by the app, at start-up
//   Analytics::checkAndFixDependenciesAsync([](AnalyticsDependencyStatus s) {...});
//   Analytics::logEvent("level_start", {AnalyticsParameter::integer("level_number", 3)});
//
// The dependency check opens the store, creating the file and its tables when missing,
// on a thread of its own; the answer comes back on the main thread, in a later frame of
// the current World. Until a check has answered Available, the default application is
// null and events are dropped. Everything but the check itself runs on the main thread.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/analytics/analytics_parameter.h"
#include "platform/analytics/dependency_status.h"

namespace tp {

// The handle of the service's default application.
class AnalyticsApp {
 public:
  explicit AnalyticsApp(std::filesystem::path storePath) : storePath_(std::move(storePath)) {}
  const std::string& name() const { return name_; }
  const std::filesystem::path& storePath() const { return storePath_; }

 private:
  std::string name_ = "[DEFAULT]";
  std::filesystem::path storePath_;
};

class Analytics {
 public:
  static constexpr std::string_view kServiceName = "Twinplay Analytics";
  using DependencyCallback = std::function<void(AnalyticsDependencyStatus)>;

  // Where the event store lives. A different directory closes the store in use: the
  // next check opens the new one. Empty: none (the check answers UnavailableMissing).
  static void setDataDirectory(std::filesystem::path directory);
  static const std::filesystem::path& dataDirectory();

  // Starts the dependency check; `done` gets the answer on the main thread from the
  // beginFrame of World::current() (which gets an AnalyticsDispatch when it has none).
  static void checkAndFixDependenciesAsync(DependencyCallback done);
  // Off for the rest of the run, after the caller logged why (saved data can't be kept,
  // the store was refused): events are dropped, and checks are not made and never
  // answer, as when there is no network to check for.
  static void turnOffForRun();

  // Null until a check answered Available.
  static AnalyticsApp* defaultApp();

  // Records an event, with its parameters in order; dropped while the service is not ready.
  static void logEvent(std::string_view name);
  static void logEvent(std::string_view name, const AnalyticsParameters& parameters);
};

}  // namespace tp
