#pragma once
// Straight segments through a list of points, walked by distance along them, so that
// an even progress gives an even speed over segments of any length.
#include <vector>

#include "platform/engine/math.h"

namespace tp {

class Polyline {
 public:
  explicit Polyline(std::vector<Vec3> points);
  float length() const { return total_; }
  // The point at `fraction` (0..1, clamped) of the length; the last point for an empty
  // length, the origin for no points.
  Vec3 at(float fraction) const;

 private:
  std::vector<Vec3> points_;
  std::vector<float> cumulative_;  // distance from the first point to each point
  float total_ = 0;
};

}  // namespace tp
