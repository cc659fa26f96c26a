#pragma once
// The level as the ball's controls see it: the ball in play, the path cells it may
// glide over, and where they report that a path replay is over. The level drives the
// controls (it locks and releases them, puts on the skin); the controls only ask and tell.
#include "maze/pos.h"

namespace tp {
class SceneObject;
}

class ballLevel {
 public:
  // The ball in play, or null while none is placed.
  virtual tp::SceneObject* ballInPlay() const = 0;
  // Whether the cell is a path cell of the current grid.
  virtual bool PositionAlreadyDone(POS p) const = 0;
  // The replay of the player's path has reached the level's start.
  virtual void pathReplayEnded() = 0;

 protected:
  ~ballLevel() = default;
};
