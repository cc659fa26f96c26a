#include "tower/tower_framing.h"

#include <algorithm>
#include <limits>

#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace tower_framing {

namespace {
// A finger's breadth between the tower and what frames it, in points.
constexpr float kGapPoints = 8;
// Camera heights searched either way of the asked one, world units.
constexpr float kReach = 60;
}  // namespace

Band freeBand(const std::vector<tp::Rect>& elements, float x0, float x1) {
  const tp::Screen::Insets in = tp::Screen::safeInsets();
  const float h = static_cast<float>(tp::Screen::height());
  const float gap = kGapPoints * tp::Screen::pixelsPerPoint();
  Band band{std::min(in.bottom, 0.45f * h), h - std::min(in.top, 0.45f * h)};
  for (const tp::Rect& e : elements) {
    if (e.w <= 0 || e.h <= 0 || e.x > x1 || e.x + e.w < x0) continue;
    if (e.center().y > 0.5f * h)
      band.high = std::min(band.high, e.y);
    else
      band.low = std::max(band.low, e.y + e.h);
  }
  band.low += gap;
  band.high -= gap;
  return band;
}

namespace {
// The box's eight corners as the camera's projection takes them, once: seen from the camera
// raised by t, a corner's clip point is its own less t times the projected up direction.
struct Corners {
  Corners(const tp::Camera& camera, const tp::Bounds& box) : width(static_cast<float>(tp::Screen::width())),
                                                             height(static_cast<float>(tp::Screen::height())) {
    const tp::Mat4 m = camera.viewProjection();
    const tp::Vec3 lo = box.min(), hi = box.max();
    for (int i = 0; i < 8; ++i) clip[i] = m * tp::Vec4{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1};
    up = m * tp::Vec4{0, 1, 0, 0};
  }
  // The rectangle they cover from the camera raised by `t`; none (w = 0) where one is behind it.
  tp::Rect rect(float t) const {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const tp::Vec4& c : clip) {
      const float w = c.w - t * up.w;
      if (w <= 1e-4f) return {};
      const float x = ((c.x - t * up.x) / w * 0.5f + 0.5f) * width;
      const float y = ((c.y - t * up.y) / w * 0.5f + 0.5f) * height;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  tp::Vec4 clip[8];
  tp::Vec4 up;
  float width, height;
};
}  // namespace

tp::Rect screenRectOf(const tp::Camera& camera, const tp::Bounds& box, float raisedBy) {
  return Corners(camera, box).rect(raisedBy);
}

float framedHeight(const tp::Camera& camera, const tp::Bounds& tower, const Band& band, float asked) {
  const float now = camera.object().position().y;
  const Corners corners(camera, tower);
  // Raising the camera moves the picture down the screen: each edge's height is found by
  // halving, from a range that holds it.
  const auto heightWhere = [&](auto above) {
    float low = asked - kReach, high = asked + kReach;
    for (int i = 0; i < 32; ++i) {
      const float mid = 0.5f * (low + high);
      (above(corners.rect(mid - now)) ? low : high) = mid;
    }
    return 0.5f * (low + high);
  };
  if (corners.rect(asked - now).w <= 0) return asked;
  // Below `topClear` the tower's top reaches over the band; above `footClear` its foot sinks under it.
  const float topClear = heightWhere([&](const tp::Rect& r) { return r.w <= 0 || r.y + r.h > band.high; });
  const float footClear = heightWhere([&](const tp::Rect& r) { return r.w <= 0 || r.y >= band.low; });
  return std::clamp(asked, std::min(topClear, footClear), std::max(topClear, footClear));
}

}  // namespace tower_framing
