/*
 * Lays points behind a moving object and drops them from the front as they expire.
 */
#include "platform/render/trail.h"

#include <algorithm>

namespace tp {

Color Trail::colorAt(float age) const {
  float t = time > 0 ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
  // Halfway through its life (t = 0.5) a point keeps 0.5 x 0.75 = 0.375 of the starting alpha.
  return startColor.withAlpha(startColor.a * (1 - t) * (1 - t * 0.5f));
}

float Trail::widthAt(float age) const {
  float t = time > 0 ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
  return width * (1 - t * t);
}

void Trail::afterFrameTick() {
  float now = world().time();
  while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
  // Tested after the expiry above, so old points still run out while nothing is emitted.
  if (!emitting) return;
  Vec3 here = object().position();
  if (points_.empty() || distance(points_.back().position, here) >= minVertexDistance) points_.push_back({here, now});
}

}  // namespace tp
