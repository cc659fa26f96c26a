#pragma once
// The tower game's "Gameplay" scene: the tower on its support with the ground far below,
// the block template and its designs, the mode objects, the camera rig, the panels.
#include <functional>
#include <optional>

#include "platform/engine/world.h"
#include "tower/game_config.h"

class gameController;
class interfaceController;

struct TowerSceneOptions {
  // A mouse is the pointer: a held left button lifts a block, the wheel zooms.
  bool usingPC = false;
  // Rewards come through the rewarded video; false grants them at once.
  bool useAds = false;
  // The setup panel's way back to the choice of games; no button when empty.
  std::function<void()> backToChoice;
  // The developer's read-outs (the stability figures) show from the start; F3 toggles them.
  bool debugOverlay = false;
  // The setup panel opens with these, when given.
  std::optional<gameMode> mode;
  std::optional<int> floors;
};

// The controllers of a built scene, for whatever plays it from outside (a bot).
struct TowerSceneParts {
  gameController& gc;
  interfaceController& ui;
};

TowerSceneParts buildTowerScene(tp::World& world, const TowerSceneOptions& options);

// Block sizes of the scene (the proportions of the wooden game, as the physics was tuned
// for): block pitch w, floor height h, and a block length of 3w.
inline constexpr float kTowerBlockPitch = 1.0f;
inline constexpr float kTowerFloorHeight = 0.6f;
