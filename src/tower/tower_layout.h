#pragma once
// Where the blocks of the tower go: floors of three blocks w apart, h above each other,
// each floor crosswise to the one below, all centred on the vertical line x = w, z = w.
#include "platform/engine/math.h"

namespace towerLayout {

struct Placement {
  tp::Vec3 position;
  tp::Quat rotation;
};

// Block `k` (0, 1, 2) of floor `floor` for a floor laid with `orientation` (0 or 1).
Placement slot(int orientation, int k, int floor, float w, float h);
// Blocks whose height lies below this may be moved once floor `topFloor` is being filled.
float lockHeight(int topFloor, float h);
// 0 becomes 1, anything else 0.
int flip(int orientation);

}  // namespace towerLayout
