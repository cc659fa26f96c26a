#include "maze/camera_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_layout.h"

namespace camera_fit {

namespace {

constexpr float kEdge = 0.5f;  // pixels of rounding a fit may be off by
constexpr float kNearlyAsLarge = 0.85f;  // of the largest room's size

// A bar's elements are the objects with a look of their own, as its groups lay them out;
// what they hold (labels, badges that pulse) stays inside them and is left out.
void collect(const tp::SceneObject& group, std::vector<tp::Rect>& out) {
  for (const tp::SceneObject* child : group.children()) {
    if (child->get<tp::UiGraphic>())
      out.push_back(tp::placementOf(*child).screenRect());
    else
      collect(*child, out);
  }
}

tp::Rect clipped(const tp::Rect& r, const tp::Rect& to) {
  const float x0 = std::max(r.x, to.x), y0 = std::max(r.y, to.y);
  const float x1 = std::min(r.x + r.w, to.x + to.w), y1 = std::min(r.y + r.h, to.y + to.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool inside(const tp::Rect& r, const tp::Rect& in) {
  return r.x >= in.x - kEdge && r.y >= in.y - kEdge && r.x + r.w <= in.x + in.w + kEdge &&
         r.y + r.h <= in.y + in.h + kEdge;
}

// The centre nearest `want` of a span of `size` inside [from, from + length]; the middle
// of that range when the span does not fit in it.
float nearest(float want, float from, float length, float size) {
  if (size >= length) return from + 0.5f * length;
  return std::clamp(want, from + 0.5f * size, from + length - 0.5f * size);
}

}  // namespace

std::vector<tp::Rect> elementRects(const std::vector<tp::SceneObject*>& groups) {
  std::vector<tp::Rect> out;
  for (const tp::SceneObject* g : groups)
    if (g) collect(*g, out);
  return out;
}

tp::Rect largestFreeRect(const tp::Rect& screen, const std::vector<tp::Rect>& taken, float aspect) {
  std::vector<tp::Rect> blocks;
  for (const tp::Rect& t : taken)
    if (const tp::Rect c = clipped(t, screen); c.w > 0 && c.h > 0) blocks.push_back(c);
  if (aspect <= 0) aspect = 1;

  // A largest free rectangle has each side on the screen's edge or on an element's:
  // for each pair of left and right sides, the free heights between the elements that
  // reach into that column are the candidates.
  std::vector<float> lefts{screen.x}, rights{screen.x + screen.w};
  for (const tp::Rect& b : blocks) {
    lefts.push_back(b.x + b.w);
    rights.push_back(b.x);
  }
  struct Room {
    tp::Rect rect;
    float size;  // the height content of `aspect` can have in it
  };
  std::vector<Room> rooms;
  std::vector<std::pair<float, float>> spans;
  for (float left : lefts)
    for (float right : rights) {
      if (right <= left) continue;
      spans.clear();
      for (const tp::Rect& b : blocks)
        if (b.x < right && left < b.x + b.w) spans.emplace_back(b.y, b.y + b.h);
      std::sort(spans.begin(), spans.end());
      float bottom = screen.y;
      const auto consider = [&](float top) {
        if (top <= bottom) return;
        const tp::Rect r{left, bottom, right - left, top - bottom};
        rooms.push_back({r, std::min(r.w / aspect, r.h)});
      };
      for (const auto& [from, to] : spans) {
        consider(from);
        bottom = std::max(bottom, to);
      }
      consider(screen.y + screen.h);
    }
  float largest = 0;
  for (const Room& r : rooms) largest = std::max(largest, r.size);
  // Content pushed to one side looks lost: a room nearly as large that holds it nearer
  // the middle of the screen wins.
  const tp::Vec2 middle = screen.center();
  tp::Rect best = screen;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Room& r : rooms) {
    if (r.size < kNearlyAsLarge * largest - kEdge) continue;
    const tp::Vec2 at{nearest(middle.x, r.rect.x, r.rect.w, r.size * aspect), nearest(middle.y, r.rect.y, r.rect.h, r.size)};
    const float distance = std::hypot(at.x - middle.x, at.y - middle.y) + (largest - r.size) * kEdge;
    if (distance < bestDistance) {
      best = r.rect;
      bestDistance = distance;
    }
  }
  return largest > 0 ? best : screen;
}

tp::Rect screenRectOf(const tp::Camera& camera, const tp::Bounds& box) {
  const tp::Vec3 lo = box.min(), hi = box.max();
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (int i = 0; i < 8; ++i) {
    const tp::Vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    const tp::Vec3 s = camera.worldToScreenPoint(corner);
    // A corner behind the camera has no place on the screen: nothing fits.
    if (s.z <= camera.nearClip) return {-1e6f, -1e6f, 2e6f, 2e6f};
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<tp::Vec3> framedPosition(tp::Camera& camera, const tp::Bounds& grid,
                                       const std::vector<tp::Bounds>& markers, const tp::Rect& free) {
  tp::SceneObject& rig = camera.object();
  const tp::Vec3 was = rig.position();
  const tp::Vec2 middle{0.5f * static_cast<float>(tp::Screen::width()), 0.5f * static_cast<float>(tp::Screen::height())};
  // At height y, over the grid and then moved so that its picture lies in `free` as near
  // the middle of the screen as it can.
  const auto place = [&](float y) {
    rig.setPosition({grid.center.x, y, grid.center.z});
    for (int i = 0; i < 4; ++i) {
      const tp::Rect now = screenRectOf(camera, grid);
      const tp::Vec2 goal{nearest(middle.x, free.x, free.w, now.w), nearest(middle.y, free.y, free.h, now.h)};
      const tp::Vec2 off = goal - now.center();
      if (std::hypot(off.x, off.y) < 0.25f) break;
      const tp::Vec3 at = camera.worldToScreenPoint(grid.center);
      tp::Vec3 shift = camera.screenToWorldPoint({at.x + off.x, at.y + off.y, at.z}) - grid.center;
      shift.y = 0;
      rig.setPosition(rig.position() - shift);
    }
  };
  const auto fits = [&](float y) {
    place(y);
    if (!inside(screenRectOf(camera, grid), free)) return false;
    for (const tp::Bounds& m : markers)
      if (!camera.sees(m)) return false;
    return true;
  };
  // Higher always shows the grid smaller: halve the range between a height that fits and one that doesn't.
  float low = grid.max().y + camera.nearClip + 0.01f, high = low + 400;
  std::optional<tp::Vec3> out;
  if (fits(high)) {
    for (int i = 0; i < 40; ++i) {
      const float mid = 0.5f * (low + high);
      (fits(mid) ? high : low) = mid;
    }
    place(high);
    out = rig.position();
  }
  rig.setPosition(was);
  return out;
}

}  // namespace camera_fit
