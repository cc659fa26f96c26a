#pragma once
// The whole app headless in the benchmark's process, as the command line would run it,
// and a recorder of frame times that gives their mean and 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/network.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "scenes/app_options.h"
#include "scenes/platform_stack.h"
#include "scenes/scenes.h"
#include "services/own_games.h"

namespace bench_app {

struct HeadlessApp {
  explicit HeadlessApp(const AppOptions& options, const PlatformOptions& platform = {}) {
    tp::Random::seed(options.seed.value_or(1));
    tp::Network::setOverride(tp::Network::Override::Off);
    tp::installPrefs(tp::PrefStore::openInMemory());
    // Nothing a bot presses is handed to the system.
    handler = tp::App::addAddressHandler([](const std::string&) { return true; });
    stack = addPlatformSystems(world, platform);
    report = registerScenes(world, options);
    world.loadSceneNow(kSplashScene);
  }
  ~HeadlessApp() {
    OwnGames::setOpener({});
    tp::App::removeAddressHandler(handler);
  }
  tp::World world;
  PlatformStack stack;
  ReportWriter report;
  tp::App::HandlerId handler = 0;
};

// Times each frame of the loop; the counters are in microseconds.
class FrameTimes {
 public:
  template <class F>
  void time(F&& frame) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    samples_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  void report(benchmark::State& state) {
    if (samples_.empty()) return;
    std::sort(samples_.begin(), samples_.end());
    const double mean = std::accumulate(samples_.begin(), samples_.end(), 0.0) / static_cast<double>(samples_.size());
    const std::size_t at = std::min(samples_.size() - 1, samples_.size() * 99 / 100);
    state.counters["mean_us"] = mean;
    state.counters["p99_us"] = samples_[at];
    state.counters["max_us"] = samples_.back();
  }

 private:
  std::vector<double> samples_;
};

}  // namespace bench_app
