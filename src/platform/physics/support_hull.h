#pragma once
// Whether a point lies inside the convex hull of a set of points in a plane.
#include <vector>

#include "platform/engine/math.h"

namespace tp::physics_detail {

// At least `margin` inside every edge; false for fewer than three points in general
// position. Reorders `points`.
bool insideHull(std::vector<Vec2>& points, Vec2 p, float margin);

}  // namespace tp::physics_detail
