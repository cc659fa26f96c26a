/*
 * Finds a point by distance along a chain of segments, using running lengths summed once at
 * construction.
 */
#include "platform/tween/polyline.h"

#include <algorithm>

namespace tp {

Polyline::Polyline(std::vector<Vec3> points) : points_(std::move(points)) {
  cumulative_.reserve(points_.size());
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) total_ += distance(points_[i - 1], points_[i]);
    cumulative_.push_back(total_);
  }
}

// With points at 0, 3 and 4 on a line, fraction 0.5 gives d = 2; the first length reaching it is
// 3, so the result lies 2/3 along the first segment.
Vec3 Polyline::at(float fraction) const {
  if (points_.empty()) return {};
  if (total_ <= 0) return points_.back();
  const float d = std::clamp(fraction, 0.0f, 1.0f) * total_;
  // The first point whose distance reaches d ends the segment that holds d.
  const auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), d);
  if (it == cumulative_.end()) return points_.back();
  const std::size_t end = static_cast<std::size_t>(it - cumulative_.begin());
  const float segment = cumulative_[end] - cumulative_[end - 1];
  // Happens at d = 0 when the first two points coincide; dividing would fail.
  if (segment <= 0) return points_[end];
  return lerp(points_[end - 1], points_[end], (d - cumulative_[end - 1]) / segment);
}

}  // namespace tp
