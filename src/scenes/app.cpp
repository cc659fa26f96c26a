#include "scenes/app.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>
#include <nlohmann/json.hpp>

#include "platform/app/data_dir.h"
#include "platform/analytics/analytics.h"
#include "platform/app/network.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "scenes/platform_stack.h"
#include "scenes/scenes.h"
#include "services/own_games.h"

namespace {

void openStore(const AppOptions& options) {
  auto dir = tp::resolveDataDir(options.dataDir);
  if (!dir.error.empty()) {
    tp::log::error("saved data can't be kept: " + dir.error + "; this run keeps its data in memory");
    tp::installPrefs(tp::PrefStore::openInMemory());
    return;
  }
  tp::installPrefs(tp::PrefStore::open((dir.path / "prefs.db").string()));
  tp::Analytics::setDataDirectory(dir.path);
}

nlohmann::json storeAsJson() {
  nlohmann::json store = nlohmann::json::object();
  for (const auto& entry : tp::prefs().entries()) {
    if (entry.isInt)
      store[entry.key] = entry.intValue;
    else
      store[entry.key] = entry.text;
  }
  return store;
}

bool writeReport(const AppOptions& options, const tp::World& world, const ReportWriter& games) {
  nlohmann::json report;
  report["game"] = options.game;
  report["frames"] = world.frameCount();
  report["store"] = storeAsJson();
  if (games) games(report);
  std::ofstream out(options.reportPath, std::ios::trunc);
  // Stored texts are not always valid UTF-8 (a hand-edited store); bad bytes become U+FFFD.
  out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  out.close();
  if (!out) {
    std::cerr << "twinplay: can't write the report to " << options.reportPath << "\n";
    return false;
  }
  return true;
}

bool framesLeft(const tp::World& world, const AppOptions& options) {
  return !world.quitRequested() && (options.frames < 0 || world.frameCount() < options.frames);
}

// Headless frames are a fixed 1/60 s and run as fast as they can; a window's frames
// take the time they really took, paced to at most 60 a second when vsync is not there.
void runFrames(tp::World& world, const AppOptions& options) {
  if (options.headless) {
    while (framesLeft(world, options)) world.frame(tp::World::kHeadlessFrameTime);
    return;
  }
  using clock = std::chrono::steady_clock;
  constexpr auto kShortestFrame = std::chrono::microseconds(16'667);
  auto last = clock::now();
  while (framesLeft(world, options)) {
    auto now = clock::now();
    world.frame(std::chrono::duration<float>(now - last).count());
    last = now;
    auto spent = clock::now() - now;
    if (spent < kShortestFrame) std::this_thread::sleep_for(kShortestFrame - spent);
  }
}

}  // namespace

int runApp(const AppOptions& options) {
  if (options.seed)
    tp::Random::seed(*options.seed);
  else
    tp::Random::seedFromSystem();
  if (options.network == "on")
    tp::Network::setOverride(tp::Network::Override::On);
  else if (options.network == "off")
    tp::Network::setOverride(tp::Network::Override::Off);
  openStore(options);

  tp::World world;
  PlatformOptions platform;
  platform.headless = options.headless;
  platform.screenshotPath = options.screenshotPath;
  platform.sound = !options.headless;
  if (options.quality == "low") platform.quality = tp::RenderQuality::Low;
  if (options.quality == "high") platform.quality = tp::RenderQuality::High;
  PlatformStack stack = addPlatformSystems(world, platform);
  ReportWriter gameReport = registerScenes(world, options);
  world.loadSceneNow(kSplashScene);
  runFrames(world, options);
  world.deliverAppQuit();
  OwnGames::setOpener({});

  int code = 0;
  if (!options.screenshotPath.empty() && !stack.renderer->writeScreenshot(options.screenshotPath)) code = 1;
  if (!options.reportPath.empty() && !writeReport(options, world, gameReport)) code = 1;
  return code;
}
