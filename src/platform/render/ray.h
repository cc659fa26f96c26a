#pragma once
// A half line in the world, as a camera casts it through a screen point.
#include "platform/engine/math.h"

namespace tp {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace tp
