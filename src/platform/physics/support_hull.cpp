/*
 * Sorts the points, chains them into a counter-clockwise hull, and then measures how far inside
 * each hull edge the query point lies.
 */
#include "platform/physics/support_hull.h"

#include <algorithm>

namespace tp::physics_detail {
namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

}  // namespace

bool insideHull(std::vector<Vec2>& points, Vec2 p, float margin) {
  if (points.size() < 3) return false;
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Andrew's monotone chain: the corners counter-clockwise, the first one repeated.
  std::vector<Vec2> hull(2 * points.size());
  std::size_t k = 0;
  for (const Vec2& q : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], q) <= 0) --k;
    hull[k++] = q;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // k counts the repeated first corner, so a triangle gives 4; points on one line end with 3 and
  // enclose nothing.
  if (k < 4) return false;
  for (std::size_t i = 0; i + 1 < k; ++i) {
    const float edge = (hull[i + 1] - hull[i]).length();
    // The cross product is edge length times distance, so an edge of length 2 with margin 0.1
    // needs at least 0.2.
    if (cross(hull[i], hull[i + 1], p) < margin * edge) return false;
  }
  return true;
}

}  // namespace tp::physics_detail
