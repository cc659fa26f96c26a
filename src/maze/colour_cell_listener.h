#pragma once
// What a colour cell tells the level it lies in: it burst, and it is gone. The cell
// knows nothing else of the level; the level counts the bursts of a move and completes
// when the last cell goes.
#include <optional>

class colourCellListener {
 public:
  // A cell burst: answers how many cells the ball burst before it in the current move
  // (it picks the cell's sound), or nothing when no ball is counting.
  virtual std::optional<int> cellBurst() = 0;
  // A cell has been removed from the scene.
  virtual void cellRemoved() = 0;

 protected:
  ~colourCellListener() = default;
};
