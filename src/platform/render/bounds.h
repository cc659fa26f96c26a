#pragma once
// An axis-aligned box: the extent of a mesh in its own space or of a renderer in the
// world, as the visibility test and the shadow fit use it.
#include <cmath>

#include "platform/engine/math.h"

namespace tp {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size along each axis

  static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  // The box that holds this one after the transform `m` (affine).
  Bounds transformed(const Mat4& m) const {
    Vec3 c = m.transformPoint(center);
    Vec3 e;
    e.x = std::fabs(m.at(0, 0)) * extents.x + std::fabs(m.at(0, 1)) * extents.y + std::fabs(m.at(0, 2)) * extents.z;
    e.y = std::fabs(m.at(1, 0)) * extents.x + std::fabs(m.at(1, 1)) * extents.y + std::fabs(m.at(1, 2)) * extents.z;
    e.z = std::fabs(m.at(2, 0)) * extents.x + std::fabs(m.at(2, 1)) * extents.y + std::fabs(m.at(2, 2)) * extents.z;
    return {c, e};
  }
};

}  // namespace tp
