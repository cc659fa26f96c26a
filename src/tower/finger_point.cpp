#include "tower/finger_point.h"

#include <cmath>

namespace fingerPoint {
namespace {

// A ray closer than this to the horizontal (its direction's vertical part) meets the plane
// so far off that a pixel would throw the block across the table.
constexpr float kGrazing = 0.2f;
// Below this sine of the angle between the axis and the trace, their crossing runs off
// with the smallest turn of the finger.
constexpr float kMinCrossingSine = 0.35f;

float cross2(tp::Vec3 a, tp::Vec3 b) { return a.x * b.z - a.z * b.x; }

}  // namespace

std::optional<Point> on(const tp::Ray& ray, float height, tp::Vec3 last, tp::Vec3 axis) {
  if (const std::optional<tp::Vec3> p = ray.atHeight(height, kGrazing)) return Point{*p, Method::Plane};
  const tp::Vec3 trace = tp::Vec3{ray.direction.x, 0, ray.direction.z}.normalized();
  if (trace.lengthSquared() == 0) return std::nullopt;
  tp::Vec3 along = tp::Vec3{axis.x, 0, axis.z}.normalized();
  Method method = Method::AlongAxis;
  if (std::fabs(cross2(along, trace)) < kMinCrossingSine) {
    along = {-trace.z, 0, trace.x};
    method = Method::Across;
  }
  // last + along * s lies on the trace through the ray's origin.
  const tp::Vec3 from{last.x - ray.origin.x, 0, last.z - ray.origin.z};
  const float s = cross2(trace, from) / cross2(along, trace);
  const tp::Vec3 at = last + along * s;
  return Point{{at.x, height, at.z}, method};
}

}  // namespace fingerPoint
