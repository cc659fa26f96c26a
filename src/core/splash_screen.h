#pragma once
#include "platform/engine/world.h"

// Opens the game scene a fixed time after the splash starts, unless the player came
// back to choose a game (then the splash waits for the choice).
class SplashScreen : public tp::BehaviourOf<SplashScreen> {
 public:
  static constexpr float kDelaySeconds = 2.5f;
  bool openAfterDelay = true;
  void start() override;
  void LoadLevel();
};
