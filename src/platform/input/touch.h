#pragma once
// One finger on the screen as the game sees it in a frame.
#include "platform/engine/math.h"

namespace tp {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The finger id of the touch that the held left mouse button stands for.
constexpr int kMouseFingerId = -1;

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Canceled;
  Vec2 position;       // pixels, origin at the bottom left of the drawing surface
  Vec2 deltaPosition;  // movement since the previous frame (zero in the frame it began)

  // Still on the screen after this frame.
  bool down() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace tp
