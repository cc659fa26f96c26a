/*
 * Keeps the setup's choices in the preference store, one integer under each key. recall uses the
 * values passed in as its fallbacks, so the caller fills in the defaults first. Because keep
 * replaces the whole set, recall has to run before the first keep of a setup.
 */
#include "tower/setup_memory.h"

#include <algorithm>

#include "platform/prefs/pref_store.h"

namespace setupMemory {
namespace {

constexpr const char* kFloors = "TowerFloors";
constexpr const char* kMode = "TowerMode";
constexpr const char* kDesign = "TowerDesign";
constexpr const char* kPlayers = "TowerPlayers";
constexpr const char* kPlayAlone = "TowerPlayAlone";
constexpr const char* kComputerPlays = "TowerComputerPlays";

int stored(const char* key, int fallback, int lowest, int highest) {
  return std::clamp(tp::prefs().getInt(key, fallback), lowest, highest);
}

}  // namespace

void recall(gameConfig& config, int& design, int designs) {
  config.initFloors = stored(kFloors, config.initFloors, setupRange::kMinFloors, setupRange::kMaxFloors);
  // An unknown mode is ignored instead of clamped, since the nearest number would be an arbitrary
  // choice; the caller's mode stays.
  const int mode = tp::prefs().getInt(kMode, static_cast<int>(config.mode));
  if (mode == static_cast<int>(gameMode::Boom) || mode == static_cast<int>(gameMode::Classic))
    config.mode = static_cast<gameMode>(mode);
  config.players = stored(kPlayers, config.players, setupRange::kMinPlayers, setupRange::kMaxPlayers);
  config.playAlone = tp::prefs().getInt(kPlayAlone, config.playAlone ? 1 : 0) != 0;
  config.computerPlays = tp::prefs().getInt(kComputerPlays, config.computerPlays ? 1 : 0) != 0;
  // A stored design 5 with only 3 designs becomes 2; with none, the upper limit is held at 0.
  design = stored(kDesign, design, 0, std::max(0, designs - 1));
}

void keep(const gameConfig& config, int design) {
  tp::PrefStore& store = tp::prefs();
  store.writeTogether([&] {
    store.setInt(kFloors, config.initFloors);
    store.setInt(kMode, static_cast<int>(config.mode));
    store.setInt(kDesign, design);
    store.setInt(kPlayers, config.players);
    store.setInt(kPlayAlone, config.playAlone ? 1 : 0);
    store.setInt(kComputerPlays, config.computerPlays ? 1 : 0);
  });
}

}  // namespace setupMemory
