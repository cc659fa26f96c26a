#pragma once
// Small behaviours of the tower scene that tie desktop habits and looks to the game.
#include <optional>

#include "platform/engine/world.h"
#include "platform/ui/ui_image.h"
#include "tower/game_config.h"

class gameController;
class interfaceController;
class turnController;

// The wheel zooms the camera; Escape pauses a game or resumes it; F3 shows or hides the
// debug overlay.
class TowerDesktopControls : public tp::BehaviourOf<TowerDesktopControls> {
 public:
  interfaceController* ui = nullptr;
  gameController* gc = nullptr;
  tp::SceneObject* debugOverlay = nullptr;
  int degreesPerNotch = 3;
  void frameTick() override;
};

// Names the player in the turn banner whenever the turn passes.
class TowerTurnBanner : public tp::BehaviourOf<TowerTurnBanner> {
 public:
  gameController* gc = nullptr;
  turnController* banner = nullptr;
  void frameTick() override;

 private:
  int shown_ = -1;
};

// Puts the command line's mode and floors into the setup panel the scene opens with.
class TowerSetupChoices : public tp::BehaviourOf<TowerSetupChoices> {
 public:
  interfaceController* ui = nullptr;
  std::optional<gameMode> mode;
  std::optional<int> floors;
  void start() override;
};

// Lights up the button of the mode the configuration holds.
class TowerModeButtons : public tp::BehaviourOf<TowerModeButtons> {
 public:
  tp::UiImage* boom = nullptr;
  tp::UiImage* classic = nullptr;
  void afterFrameTick() override;
};
