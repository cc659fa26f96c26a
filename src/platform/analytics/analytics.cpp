#include "platform/analytics/analytics.h"

#include <memory>
#include <system_error>
#include <utility>

#include "platform/analytics/analytics_dispatch.h"
#include "platform/analytics/event_store.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace tp {
namespace {

// Read and written on the main thread only; the check's thread gets a copy of the path.
struct ServiceState {
  std::filesystem::path dataDir;
  std::unique_ptr<AnalyticsEventStore> store;
  std::unique_ptr<AnalyticsApp> app;
  bool off = false;
};

ServiceState& state() {
  static ServiceState s;
  return s;
}

std::string prefixed(std::string_view line) { return std::string(Analytics::kServiceName) + ": " + std::string(line); }

// On the check's thread: makes the directory and the store when they are missing.
AnalyticsEventStore::Opened openStore(const std::filesystem::path& dataDir) {
  AnalyticsEventStore::Opened result;
  if (dataDir.empty()) {
    result.status = AnalyticsDependencyStatus::UnavailableMissing;
    result.error = "no data directory was given";
    return result;
  }
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    result.status = AnalyticsDependencyStatus::UnavailableMissing;
    result.error = "can't make " + dataDir.string() + ": " + ec.message();
    return result;
  }
  result = AnalyticsEventStore::open(AnalyticsEventStore::pathIn(dataDir));
  if (!result.store) result.error = AnalyticsEventStore::pathIn(dataDir).string() + ": " + result.error;
  return result;
}

void install(AnalyticsEventStore::Opened& opened) {
  ServiceState& s = state();
  if (!opened.store) {
    log::warning(prefixed(opened.error));
    return;
  }
  s.app = std::make_unique<AnalyticsApp>(opened.store->path());
  s.store = std::move(opened.store);
}

}  // namespace

void Analytics::setDataDirectory(std::filesystem::path directory) {
  ServiceState& s = state();
  if (directory == s.dataDir) return;
  s.off = false;
  s.dataDir = std::move(directory);
  s.store.reset();
  s.app.reset();
}

const std::filesystem::path& Analytics::dataDirectory() { return state().dataDir; }

void Analytics::turnOffForRun() {
  ServiceState& s = state();
  s.off = true;
  s.store.reset();
  s.app.reset();
}

void Analytics::checkAndFixDependenciesAsync(DependencyCallback done) {
  if (state().off) return;
  World& world = World::current();
  AnalyticsDispatch* dispatch = world.system<AnalyticsDispatch>();
  if (!dispatch) dispatch = &world.addSystem<AnalyticsDispatch>();
  dispatch->run([dataDir = state().dataDir, done = std::move(done)]() -> AnalyticsDispatch::Continuation {
    auto opened = std::make_shared<AnalyticsEventStore::Opened>(openStore(dataDir));
    return [opened, dataDir, done]() {
      if (dataDir != state().dataDir) {
        // Moved elsewhere meanwhile: this store is not the one now asked for.
        opened->store.reset();
        opened->status = AnalyticsDependencyStatus::UnavailableOther;
        opened->error = "the data directory changed during the check";
      }
      install(*opened);
      if (done) done(opened->status);
    };
  });
}

AnalyticsApp* Analytics::defaultApp() { return state().app.get(); }

void Analytics::logEvent(std::string_view name) { logEvent(name, {}); }

void Analytics::logEvent(std::string_view name, const AnalyticsParameters& parameters) {
  ServiceState& s = state();
  if (!s.store) return;
  std::string error;
  if (s.store->record(name, parameters, error)) return;
  // One line for the run: a store that refused a write (a full disk, an I/O error) is
  // given up rather than asked again for every event.
  log::error(prefixed("can't record an event in " + s.store->path().string() + ": " + error +
                      "; no more events are recorded this run"));
  turnOffForRun();
}

}  // namespace tp
