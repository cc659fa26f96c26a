#pragma once
// Small behaviours of the tower scene that tie desktop habits and looks to the game.
#include "platform/engine/world.h"
#include "platform/ui/ui_image.h"

class gameController;
class interfaceController;
class turnController;

// The wheel zooms the camera; Escape pauses a game or resumes it.
class TowerDesktopControls : public tp::BehaviourOf<TowerDesktopControls> {
 public:
  interfaceController* ui = nullptr;
  gameController* gc = nullptr;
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

// Lights up the button of the mode the configuration holds.
class TowerModeButtons : public tp::BehaviourOf<TowerModeButtons> {
 public:
  tp::UiImage* boom = nullptr;
  tp::UiImage* classic = nullptr;
  void afterFrameTick() override;
};
