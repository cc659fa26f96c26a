#include "scenes/app.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/app/data_dir.h"
#include "platform/app/network.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "scenes/scenes.h"

namespace {

void openStore(const AppOptions& options) {
  auto dir = tp::resolveDataDir(options.dataDir);
  if (!dir.error.empty()) {
    tp::log::error("saved data can't be kept: " + dir.error + "; this run keeps its data in memory");
    tp::installPrefs(tp::PrefStore::openInMemory());
    return;
  }
  tp::installPrefs(tp::PrefStore::open((dir.path / "prefs.db").string()));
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

bool writeReport(const AppOptions& options, const tp::World& world) {
  nlohmann::json report;
  report["game"] = options.game;
  report["frames"] = world.frameCount();
  report["store"] = storeAsJson();
  std::ofstream out(options.reportPath, std::ios::trunc);
  out << report.dump(2) << "\n";
  out.close();
  if (!out) {
    std::cerr << "twinplay: can't write the report to " << options.reportPath << "\n";
    return false;
  }
  return true;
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
  registerScenes(world, options);
  world.loadSceneNow(kSplashScene);
  while (!world.quitRequested() && (options.frames < 0 || world.frameCount() < options.frames)) {
    world.frame(tp::World::kHeadlessFrameTime);
  }
  world.deliverAppQuit();

  int code = 0;
  if (!options.reportPath.empty() && !writeReport(options, world)) code = 1;
  return code;
}
