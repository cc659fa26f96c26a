#include "scenes/scenes.h"

#include "core/core.h"
#include "core/splash_screen.h"

namespace {

void buildSplash(tp::World& world) { world.create("Splash").add<SplashScreen>(); }

// Until the games fill it, "Gameplay" only writes the stored defaults, as both game
// controllers do when they start.
struct StoredDefaults : tp::BehaviourOf<StoredDefaults> {
  void start() override { Core::InitStoredSettings(); }
};

void buildGameplay(tp::World& world) { world.create("GameController").add<StoredDefaults>(); }

}  // namespace

void registerScenes(tp::World& world, const AppOptions&) {
  world.registerScene(kSplashScene, buildSplash);
  world.registerScene(kGameplayScene, buildGameplay);
}
