/*
 * Paints soft-edged shapes into a texture from signed distances in pixels, negative inside and
 * positive outside. Each basic shape gives shape() a bounding box, a distance function and a
 * paint; shape() turns the distance at each pixel centre into coverage, and blend() lays the
 * colour over what is already there. The heart is composed of circles and a triangle, while the
 * gradient bypasses this path and overwrites whole rows.
 */
#include "scenes/services_paint.h"

#include <algorithm>
#include <cmath>

namespace services_paint {
namespace {

float cross2(tp::Vec2 a, tp::Vec2 b) { return a.x * b.y - a.y * b.x; }

// Distance to the segment ab.
float segmentDistance(tp::Vec2 p, tp::Vec2 a, tp::Vec2 b) {
  const tp::Vec2 ab = b - a, ap = p - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  // The clamp keeps the nearest point on the segment: for a (0,0), b (10,0) and p (14,3), t is
  // 1.4, cut to 1, and the distance is 5. When a and b coincide, t is 0 and the distance is to
  // that point.
  const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).length();
}

// Signed distance to a polygon with corners in either winding order.
float polygonDistance(tp::Vec2 p, const tp::Vec2* corners, int count) {
  float nearest = 1e9f;
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const tp::Vec2 a = corners[j], b = corners[i];
    nearest = std::min(nearest, segmentDistance(p, a, b));
    // Each edge crossed by a ray from p towards greater x flips `inside`. Counting only edges with
    // one end strictly above p takes a shared corner once and keeps the division clear of level
    // edges.
    if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

Paint solid(tp::Color c) {
  return [c](tp::Vec2) { return c; };
}

}  // namespace

void blend(tp::Texture& t, int x, int y, tp::Color c, float coverage) {
  if (x < 0 || y < 0 || x >= t.width() || y >= t.height()) return;
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  const tp::Color under = t.pixel(x, y);
  // Mixing is weighted by alpha: half-covered white over opaque black gives mid grey at alpha 1,
  // while over a clear pixel it stays pure white at alpha 0.5, with no dark fringe.
  const float outA = a + under.a * (1 - a);
  auto mix = [&](float top, float bottom) { return outA > 0 ? (top * a + bottom * under.a * (1 - a)) / outA : 0.0f; };
  t.setPixel(x, y, {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), outA});
}

void shape(tp::Texture& t, float x0, float y0, float x1, float y1, const Distance& distance, const Paint& paint) {
  // The box grows by a pixel because the soft rim reaches half a pixel past the shape, and is cut
  // to the texture; a box wholly outside leaves the loops empty.
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
  const int ix1 = std::min(t.width() - 1, static_cast<int>(std::ceil(x1 + 1)));
  const int iy1 = std::min(t.height() - 1, static_cast<int>(std::ceil(y1 + 1)));
  for (int y = iy0; y <= iy1; ++y) {
    for (int x = ix0; x <= ix1; ++x) {
      const tp::Vec2 p{x + 0.5f, y + 0.5f};
      // A pixel centre on the edge is half covered; half a pixel inside gives full coverage, half
      // a pixel outside none.
      const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
      if (coverage > 0) blend(t, x, y, paint(p), coverage);
    }
  }
}

float circleDistance(tp::Vec2 p, tp::Vec2 centre, float radius) { return (p - centre).length() - radius; }

float roundedRectDistance(tp::Vec2 p, float x0, float y0, float x1, float y1, float radius) {
  const tp::Vec2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
  // The rectangle shrunk by the radius, so the radius should be at most half the shorter side. For
  // 0 to 10 both ways and radius 2, half is 3: point (10,5) gives q (2,-3) and distance 0, the
  // centre gives -5.
  const tp::Vec2 half{(x1 - x0) * 0.5f - radius, (y1 - y0) * 0.5f - radius};
  const tp::Vec2 q{std::abs(p.x - centre.x) - half.x, std::abs(p.y - centre.y) - half.y};
  const tp::Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

void circle(tp::Texture& t, tp::Vec2 centre, float radius, tp::Color c) {
  shape(t, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
        [=](tp::Vec2 p) { return circleDistance(p, centre, radius); }, solid(c));
}

void ellipse(tp::Texture& t, tp::Vec2 centre, tp::Vec2 radii, tp::Color c) {
  // Turns the unit-circle distance back into pixels by the shorter radius. With radii 20 and 10,
  // the rim is one pixel wide at the ends of the short axis and two at the ends of the long one.
  const float scale = std::min(radii.x, radii.y);
  shape(t, centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y,
        [=](tp::Vec2 p) {
          const tp::Vec2 d{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
          return (d.length() - 1) * scale;  // close enough near the edge for soft rims
        },
        solid(c));
}

void roundedRect(tp::Texture& t, float x0, float y0, float x1, float y1, float radius, tp::Color c) {
  shape(t, x0, y0, x1, y1, [=](tp::Vec2 p) { return roundedRectDistance(p, x0, y0, x1, y1, radius); }, solid(c));
}

void triangle(tp::Texture& t, tp::Vec2 a, tp::Vec2 b, tp::Vec2 c, tp::Color colour) {
  const tp::Vec2 corners[3] = {a, b, c};
  // Twice the area, near zero when the corners lie in line; without this return such a triangle
  // would still leave a faint line, as its edges count as half covered.
  if (std::abs(cross2(b - a, c - a)) < 1e-6f) return;
  shape(t, std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}),
        [corners](tp::Vec2 p) { return polygonDistance(p, corners, 3); }, solid(colour));
}

void star(tp::Texture& t, tp::Vec2 centre, float radius, tp::Color c) {
  tp::Vec2 corners[10];
  for (int i = 0; i < 10; ++i) {
    // Starts at the top point and steps 36 degrees, alternating outer points with inner corners at
    // 0.45 of the radius.
    const float angle = tp::kPi / 2 + i * tp::kPi / 5;
    const float r = i % 2 == 0 ? radius : radius * 0.45f;
    corners[i] = {centre.x + std::cos(angle) * r, centre.y + std::sin(angle) * r};
  }
  shape(t, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
        [corners](tp::Vec2 p) { return polygonDistance(p, corners, 10); }, solid(c));
}

void heart(tp::Texture& t, tp::Vec2 centre, float size, tp::Color c) {
  // For size 100 the lobes have radius 30 and centres 25.5 to either side, and the triangle
  // narrows from 105 wide to a tip 55 below the centre.
  const float r = size * 0.3f;
  circle(t, {centre.x - r * 0.85f, centre.y + r * 0.4f}, r, c);
  circle(t, {centre.x + r * 0.85f, centre.y + r * 0.4f}, r, c);
  triangle(t, {centre.x - r * 1.75f, centre.y + r * 0.15f}, {centre.x + r * 1.75f, centre.y + r * 0.15f},
           {centre.x, centre.y - size * 0.55f}, c);
}

void verticalGradient(tp::Texture& t, tp::Color bottom, tp::Color top) {
  for (int y = 0; y < t.height(); ++y) {
    // Runs from 0 in row 0 to 1 in the last row; a texture one row high takes the bottom colour
    // instead of dividing by zero.
    const float f = t.height() > 1 ? static_cast<float>(y) / (t.height() - 1) : 0;
    const tp::Color row{bottom.r + (top.r - bottom.r) * f, bottom.g + (top.g - bottom.g) * f,
                        bottom.b + (top.b - bottom.b) * f, bottom.a + (top.a - bottom.a) * f};
    t.fillRow(y, row);
  }
}

}  // namespace services_paint
