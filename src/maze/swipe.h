#pragma once
// Swipe classification: a drag becomes a swipe when its dominant axis is strictly
// longer than the other and than the threshold.
#include "platform/engine/math.h"

enum class Swipe { None, Up, Down, Right, Left };

// `from` and `to` are screen pixels, origin at the bottom left (y grows upwards).
constexpr Swipe classifySwipe(tp::Vec2 from, tp::Vec2 to, float threshold) {
  const float dy = to.y - from.y, dx = to.x - from.x;
  const float vertical = dy < 0 ? -dy : dy, horizontal = dx < 0 ? -dx : dx;
  if (vertical > threshold && vertical > horizontal) return dy > 0 ? Swipe::Up : Swipe::Down;
  if (horizontal > threshold && horizontal > vertical) return dx > 0 ? Swipe::Right : Swipe::Left;
  return Swipe::None;
}
