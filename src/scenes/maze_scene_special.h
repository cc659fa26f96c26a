#pragma once
// The maze scene's side of the maze of the day and of a friend's challenge: when one is
// set (SpecialPlay) the scene makes its grid from the seed, shows a card before play and
// its own result panel after, and stores no level or points (the daily award apart).
// A normal level gets the DAILY button in the top bar and CHALLENGE on its completed panel.
#include <functional>

#include "platform/engine/world.h"

class mapGenerator;
class controls;

// Counts the player's swipes and time from the ball's release to the completion; a
// replay from the start cell starts them again.
class MazeTally : public tp::BehaviourOf<MazeTally> {
 public:
  controls* input = nullptr;
  void afterFrameTick() override;
  int swipes() const;
  int tenths() const;

 private:
  bool released_ = false;
  int movesAtStart_ = 0;
  double seconds_ = 0;
};

// True when the scene plays a maze of the day or a challenge (the level intro then stays away).
bool buildMazeSpecialPlay(tp::World& world, mapGenerator& mg, controls& input,
                          const std::function<void()>& backToChoice);
