#pragma once
// Renders the games' sounds while the splash shows, so that opening a game does not stop
// its first frame to make them (on a slow phone, the tower's songs alone take a third of
// a second): one effect a frame, then the music loops a slice a frame.
#include <cstddef>

#include "platform/engine/world.h"

class SoundWarmUp : public tp::BehaviourOf<SoundWarmUp> {
 public:
  // The share of a frame the splash can spare for the music: it draws little of its own.
  static constexpr double kMusicBudgetSeconds = 0.003;
  void frameTick() override;

 private:
  std::size_t effectsMade_ = 0;
  bool done_ = false;
};
