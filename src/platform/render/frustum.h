#pragma once
// The view volume of a camera as six planes, for the test "is this box in view".
#include "platform/engine/math.h"
#include "platform/render/bounds.h"

namespace tp {

class Frustum {
 public:
  // From a view-projection matrix whose clip depth runs from -1 to 1.
  explicit Frustum(const Mat4& viewProjection);
  bool intersects(const Bounds& box) const;

 private:
  struct Plane {
    Vec3 normal;
    float d;  // inside where dot(normal, p) + d >= 0
  };
  Plane planes_[6];
};

}  // namespace tp
