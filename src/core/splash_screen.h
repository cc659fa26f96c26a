#pragma once
#include "platform/engine/world.h"

// Opens the game scene a fixed time after the splash starts.
class SplashScreen : public tp::BehaviourOf<SplashScreen> {
 public:
  static constexpr float kDelaySeconds = 2.5f;
  void start() override;
  void LoadLevel();
};
