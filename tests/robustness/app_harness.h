#pragma once
// The whole app in this process, headless: platform systems, the splash and the chosen
// game's scene, a fresh in-memory store. Addresses the
// games open are caught here, so nothing is handed to the system.
#include <cstdint>
#include <string>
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

namespace robustness {

class AppHarness {
 public:
  explicit AppHarness(const AppOptions& options) {
    tp::Random::seed(options.seed.value_or(1));
    tp::Network::setOverride(tp::Network::Override::Off);
    tp::installPrefs(tp::PrefStore::openInMemory());
    addressHandler_ = tp::App::addAddressHandler([this](const std::string& a) {
      openedAddresses.push_back(a);
      return true;
    });
    stack = addPlatformSystems(world, PlatformOptions{});
    report = registerScenes(world, options);
    world.loadSceneNow(kSplashScene);
  }
  ~AppHarness() {
    OwnGames::setOpener({});
    tp::App::removeAddressHandler(addressHandler_);
  }
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  bool inGameplay() const { return world.activeScene() == kGameplayScene; }

  tp::World world;
  PlatformStack stack;
  ReportWriter report;
  std::vector<std::string> openedAddresses;

 private:
  tp::App::HandlerId addressHandler_ = 0;
};

inline AppOptions headlessOptions(const std::string& game, std::uint64_t seed) {
  AppOptions o;
  o.game = game;
  o.headless = true;
  o.seed = seed;
  o.network = "off";
  return o;
}

}  // namespace robustness
