#pragma once
// A rectangle of pixels on the drawing surface (GL's origin: bottom left; x1, y1
// excluded), and the rectangle a world box or a set of world points covers there.
#include <algorithm>
#include <span>

#include "platform/engine/math.h"

namespace tp {

struct ScreenRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  static ScreenRect whole(int width, int height) { return {0, 0, width, height}; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  ScreenRect joined(const ScreenRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  bool intersects(const ScreenRect& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  bool operator==(const ScreenRect&) const = default;
};

// The pixels the points cover through `viewProj`, with two to spare for the
// rasteriser's rounding; the whole screen when one lies behind the eye.
ScreenRect screenRectOf(std::span<const Vec3> points, const Mat4& viewProj, int width, int height);
ScreenRect screenRectOf(Vec3 boxMin, Vec3 boxMax, const Mat4& viewProj, int width, int height);

}  // namespace tp
