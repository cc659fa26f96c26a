/*
 * Finds the centre for a box placed beside the grid, close to a point of interest. It first lists
 * a limited set of spots along the grid's four sides, then drops those that leave the screen or
 * overlap the grid. Of the rest, the one that covers the least of the taken rectangles wins, and
 * distance settles ties.
 */
#include "maze/clear_spot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

tp::Rect boxAt(tp::Vec2 centre, tp::Vec2 size) {
  return {centre.x - 0.5f * size.x, centre.y - 0.5f * size.y, size.x, size.y};
}

float overlapArea(const tp::Rect& a, const tp::Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  // Rectangles that only touch give a width or height of 0 and count as apart.
  return w > 0 && h > 0 ? w * h : 0;
}

bool within(const tp::Rect& r, const tp::Rect& in) {
  return r.x >= in.x && r.y >= in.y && r.x + r.w <= in.x + in.w && r.y + r.h <= in.y + in.h;
}

}  // namespace

tp::Vec2 clearSpotBeside(const tp::Rect& screen, const tp::Rect& grid, const std::vector<tp::Rect>& taken,
                         tp::Vec2 size, tp::Vec2 near, float gap) {
  // Along each side: at the point of interest, at the screen's edges, and just past each
  // element, where a box slid along that side would first come free.
  std::vector<tp::Vec2> spots;
  const float above = grid.y + grid.h + gap + 0.5f * size.y, below = grid.y - gap - 0.5f * size.y;
  const float left = grid.x - gap - 0.5f * size.x, right = grid.x + grid.w + gap + 0.5f * size.x;
  // For a box wider than the screen the right limit would fall below the left one, which
  // std::clamp does not allow; max makes them equal. The same holds for the height.
  const float x0 = screen.x + 0.5f * size.x, x1 = std::max(x0, screen.x + screen.w - 0.5f * size.x);
  const float y0 = screen.y + 0.5f * size.y, y1 = std::max(y0, screen.y + screen.h - 0.5f * size.y);
  std::vector<float> xs{std::clamp(near.x, x0, x1), x0, x1};
  std::vector<float> ys{std::clamp(near.y, y0, y1), y0, y1};
  for (const tp::Rect& t : taken) {
    // With a width of 10 and a gap of 2, an element from 20 to 50 gives the centres 13 and 57.
    xs.push_back(t.x - gap - 0.5f * size.x);
    xs.push_back(t.x + t.w + gap + 0.5f * size.x);
    ys.push_back(t.y - gap - 0.5f * size.y);
    ys.push_back(t.y + t.h + gap + 0.5f * size.y);
  }
  for (float x : xs) {
    spots.push_back({x, above});
    spots.push_back({x, below});
  }
  for (float y : ys) {
    spots.push_back({left, y});
    spots.push_back({right, y});
  }

  // Returned when no spot passes the test below; it is not limited to the screen.
  tp::Vec2 best = {near.x, above};
  float bestCovered = std::numeric_limits<float>::max(), bestDistance = 0;
  for (const tp::Vec2 spot : spots) {
    const tp::Rect box = boxAt(spot, size);
    if (!within(box, screen) || overlapArea(box, grid) > 0) continue;
    float covered = 0;
    for (const tp::Rect& t : taken) covered += overlapArea(box, t);
    const float distance = std::hypot(spot.x - near.x, spot.y - near.y);
    // Exact equality is enough, since spots clear of all elements have a sum of exactly 0. The
    // first spot that passes beats the starting maximum, so the initial bestDistance is not
    // compared.
    if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
      best = spot;
      bestCovered = covered;
      bestDistance = distance;
    }
  }
  return best;
}
