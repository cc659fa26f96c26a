#pragma once
// A run of the app's analytics for a test: its own data directory and World, the
// network forced on or off, and the scene "Gameplay" holding an AnalyticsHandler.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/analytics.h"
#include "platform/analytics/event_store.h"
#include "platform/analytics/recorded_events.h"
#include "platform/app/network.h"
#include "platform/engine/world.h"
#include "services/analytics_handler.h"
#include "support/temp_dir.h"

class AnalyticsRun {
 public:
  explicit AnalyticsRun(bool networkOn = true) {
    tp::Network::setOverride(networkOn ? tp::Network::Override::On : tp::Network::Override::Off);
    tp::Analytics::setDataDirectory(dir.path());
    world.registerScene("Gameplay", [](tp::World& w) { w.create("Analytics").add<AnalyticsHandler>(); });
    world.loadSceneNow("Gameplay");
  }
  ~AnalyticsRun() {
    tp::Network::setOverride(tp::Network::Override::Auto);
    tp::Analytics::setDataDirectory({});
  }

  AnalyticsHandler& handler() const { return *AnalyticsHandler::instance; }

  // Frames, with a little wall time between them for the dependency check, until the
  // handler is ready (or 5 wall seconds went by).
  bool waitUntilReady() {
    return waitUntil([] { return AnalyticsHandler::instance && AnalyticsHandler::instance->initialized(); });
  }
  template <class Condition>
  bool waitUntil(Condition condition) {
    for (int i = 0; i < 5000; ++i) {
      if (condition()) return true;
      world.frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }

  std::vector<tp::RecordedEvent> events() const {
    return tp::readRecordedEvents(tp::AnalyticsEventStore::pathIn(dir.path())).events;
  }
  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (const auto& e : events()) names.push_back(e.name);
    return names;
  }
  bool storeExists() const { return std::filesystem::exists(tp::AnalyticsEventStore::pathIn(dir.path())); }

  testing_support::TempDir dir;
  tp::World world;
};
