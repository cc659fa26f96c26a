/*
 * Projects points to clip space, grows a box around them in normalised device coordinates and
 * rounds it outwards to pixels clamped to the surface; a world box goes the same way as its eight
 * corners.
 */
#include "platform/render/screen_rect.h"

#include <array>
#include <cmath>

namespace tp {

ScreenRect screenRectOf(std::span<const Vec3> points, const Mat4& viewProj, int width, int height) {
  if (points.empty()) return {};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec3 p : points) {
    const Vec4 c = viewProj * Vec4{p.x, p.y, p.z, 1};
    // Dividing by a w near zero or below would blow up or mirror the point.
    if (c.w <= 1e-4f) return ScreenRect::whole(width, height);
    const float x = c.x / c.w, y = c.y / c.w;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  constexpr int kSpare = 2;
  auto pixel = [](float ndc, int size) { return (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
  // Limited before the cast, since an int can't hold every float. For -0.5 at width 540: pixel
  // 135, less 2, gives 133.
  auto low = [&](float ndc, int size) {
    return std::clamp(static_cast<int>(std::floor(std::max(pixel(ndc, size), -1e6f))) - kSpare, 0, size);
  };
  auto high = [&](float ndc, int size) {
    return std::clamp(static_cast<int>(std::ceil(std::min(pixel(ndc, size), 1e6f))) + kSpare, 0, size);
  };
  return {low(x0, width), low(y0, height), high(x1, width), high(y1, height)};
}

ScreenRect screenRectOf(Vec3 a, Vec3 b, const Mat4& viewProj, int width, int height) {
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) corners[i] = {i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z};
  return screenRectOf(corners, viewProj, width, height);
}

}  // namespace tp
