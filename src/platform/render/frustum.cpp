/*
 * Cuts six planes out of a view-projection matrix and tests boxes against them; a box is dropped
 * only when it lies wholly outside one plane.
 */
#include "platform/render/frustum.h"

#include <cmath>

namespace tp {

Frustum::Frustum(const Mat4& m) {
  auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // A point is inside the left plane when -w <= x, so row 3 plus row 0 gives that plane's
  // coefficients.
  Vec4 raw[6] = {
      {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w},  // left
      {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},  // right
      {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w},  // bottom
      {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},  // top
      {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w},  // near
      {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w},  // far
  };
  for (int i = 0; i < 6; ++i) {
    Vec3 n{raw[i].x, raw[i].y, raw[i].z};
    float len = n.length();
    if (len < 1e-12f) len = 1;
    planes_[i] = {n / len, raw[i].w / len};
  }
}

bool Frustum::intersects(const Bounds& box) const {
  for (const Plane& p : planes_) {
    float reach = std::fabs(p.normal.x) * box.extents.x + std::fabs(p.normal.y) * box.extents.y +
                  std::fabs(p.normal.z) * box.extents.z;
    // With normal (1, 0, 0), d 1, extent 1 and centre x -3, -2 < -1 puts the box outside. A box
    // just beyond a corner may still pass.
    if (dot(p.normal, box.center) + p.d < -reach) return false;
  }
  return true;
}

}  // namespace tp
