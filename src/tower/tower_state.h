#pragma once
// What the tower's camera reads of the game: whether a game is in play and which blocks
// stand. The game hands itself in as this; the camera never drives it.
#include <vector>

#include "platform/engine/world.h"

class towerState {
 public:
  virtual bool InPlay() const = 0;
  // Every block in play, in creation order.
  virtual const std::vector<tp::SceneObject*>& Blocks() const = 0;

 protected:
  ~towerState() = default;
};
