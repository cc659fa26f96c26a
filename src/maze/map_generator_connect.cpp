#include "maze/color_floor_controller.h"
#include "maze/controls.h"
#include "maze/map_generator.h"

// The controls and the cells are handed what to ask and whom to tell; they never name
// the controller, so the calls run one way: from it to them, and back only through these.
void mapGenerator::connect(controls& c) {
  controles = &c;
  c.ballInPlay = [this] { return player; };
  c.isPathCell = [this](POS p) { return PositionAlreadyDone(p); };
  c.onPathReplayEnded = [this] { pathReplayEnded(); };
}

void mapGenerator::connect(colorFloorController& cell) {
  cell.onBurst = [this] { return cellBurst(); };
  cell.onRemoved = [this] { cellRemoved(); };
}

// The ball counts the cells of its move; it starts again from 0 with each move.
std::optional<int> mapGenerator::cellBurst() {
  if (!controles) return std::nullopt;
  return controles->bubbleIndex++;
}

void mapGenerator::pathReplayEnded() {
  if (panelCompleted) panelCompleted->setActive(true);
}
