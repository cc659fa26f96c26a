#pragma once
// A half line in the world, as a camera casts it through a screen point.
#include <cmath>
#include <optional>

#include "platform/engine/math.h"

namespace tp {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 at(float distance) const { return origin + direction * distance; }
  // Where the ray meets the horizontal plane y = `height` ahead of its origin; none when
  // it runs away from the plane or within `minSlope` (the vertical part of the
  // direction) of level, where a tiny turn of the ray moves the point far.
  std::optional<Vec3> atHeight(float height, float minSlope = 1e-6f) const {
    if (std::fabs(direction.y) < minSlope) return std::nullopt;
    const float t = (height - origin.y) / direction.y;
    if (t < 0) return std::nullopt;
    return at(t);
  }
};

}  // namespace tp
