#include "scenes/app_session.h"

#include <fstream>
#include <iostream>

#include "platform/analytics/analytics.h"
#include "platform/app/data_dir.h"
#include "platform/app/network.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/prefs/pref_store.h"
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

bool writeReport(const std::string& path, const nlohmann::json& report) {
  std::ofstream out(path, std::ios::trunc);
  // Stored texts are not always valid UTF-8 (a hand-edited store); bad bytes become U+FFFD.
  out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  out.close();
  if (!out) {
    std::cerr << "twinplay: can't write the report to " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

AppSession::AppSession(const AppOptions& options) : options_(options) {
  if (options.seed)
    tp::Random::seed(*options.seed);
  else
    tp::Random::seedFromSystem();
  if (options.network == "on")
    tp::Network::setOverride(tp::Network::Override::On);
  else if (options.network == "off")
    tp::Network::setOverride(tp::Network::Override::Off);
  openStore(options);

  world_ = std::make_unique<tp::World>();
  PlatformOptions platform;
  platform.headless = options.headless;
  platform.screenshotPath = options.screenshotPath;
  platform.sound = !options.headless;
  stack_ = addPlatformSystems(*world_, platform);
  gameReport_ = registerScenes(*world_, options);
  world_->loadSceneNow(kSplashScene);
}

bool framesLeft(const tp::World& world, const AppOptions& options) {
  return !world.quitRequested() && (options.frames < 0 || world.frameCount() < options.frames);
}

nlohmann::json AppSession::report() const {
  nlohmann::json report;
  report["game"] = options_.game;
  report["frames"] = world_->frameCount();
  report["store"] = storeAsJson();
  if (gameReport_) gameReport_(report);
  return report;
}

int AppSession::finish() {
  world_->deliverAppQuit();
  OwnGames::setOpener({});
  int code = 0;
  if (!options_.screenshotPath.empty() && !stack_.renderer->writeScreenshot(options_.screenshotPath)) code = 1;
  if (!options_.reportPath.empty() && !writeReport(options_.reportPath, report())) code = 1;
  return code;
}
