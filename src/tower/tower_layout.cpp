/*
 * Computes block positions and the height limit from floor numbers and block sizes, keeping no
 * state.
 */
#include "tower/tower_layout.h"

namespace towerLayout {

Placement slot(int orientation, int k, int floor, float w, float h) {
  const float yaw = orientation == 1 ? 0.0f : 90.0f;
  const float along = static_cast<float>(k) * w;
  const float height = static_cast<float>(floor) * h;
  const tp::Vec3 position = orientation == 0 ? tp::Vec3{along, height, w} : tp::Vec3{w, height, along};
  return {position, tp::Quat::euler(0, yaw, 0)};
}

// One and a half floors below the top: for floor 13 the limit is 11.5 h.
float lockHeight(int topFloor, float h) { return static_cast<float>(topFloor) * h - 1.5f * h; }

int flip(int orientation) { return orientation == 0 ? 1 : 0; }

}  // namespace towerLayout
