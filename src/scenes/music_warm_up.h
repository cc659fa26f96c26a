#pragma once
// Renders the music loops a slice a frame while the splash shows, so that opening the
// tower does not stop one frame to make its songs (on a slow phone, a third of a second).
#include "platform/engine/world.h"

class MusicWarmUp : public tp::BehaviourOf<MusicWarmUp> {
 public:
  // The share of a frame the splash can spare: it draws little of its own.
  static constexpr double kBudgetSeconds = 0.003;
  void frameTick() override;

 private:
  bool done_ = false;
};
