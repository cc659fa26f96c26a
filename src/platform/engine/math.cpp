/*
 * Vector, quaternion and matrix arithmetic for placing objects and projecting them. Angles come in
 * and go out in degrees and are turned into radians inside. Quaternions hold x, y, z, w; matrices
 * act on column vectors, so in a product the right-hand factor applies first. Forward is +z, in
 * lookRotation() as in perspective(). Euler angles are built and read back in one fixed order, so
 * euler() and eulerAngles() must change together.
 */
#include "platform/engine/math.h"

#include <algorithm>

namespace tp {

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
  Vec3 d = to - from;
  float len = d.length();
  // Arrives exactly instead of overshooting, and avoids dividing by a length near 0. With distance
  // 10 and maxStep 4, the next line adds 0.4 of the difference.
  if (len <= maxStep || len < 1e-9f) return to;
  return from + d * (maxStep / len);
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 a = axis.normalized();
  // A quaternion stores half the angle: 90 degrees about y gives y = w = sin 45, about 0.707.
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  // z first, then x, then y: q = qy * qx * qz.
  return angleAxis(yDeg, {0, 1, 0}) * angleAxis(xDeg, {1, 0, 0}) * angleAxis(zDeg, {0, 0, 1});
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.lengthSquared() < 1e-12f) return {};
  Vec3 r = cross(up, f);
  // With up parallel to forward the cross product vanishes and gives no right axis. The z axis
  // then stands in for up, and if forward lies along z as well, x is taken as right.
  if (r.lengthSquared() < 1e-12f) r = cross(Vec3{0, 0, 1}, f).lengthSquared() > 1e-12f ? cross(Vec3{0, 0, 1}, f) : Vec3{1, 0, 0};
  r = r.normalized();
  Vec3 u = cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // Each branch works out the largest component first and divides by it, which keeps s away from
  // 0. No rotation has trace 3, so s = 4 and w = 1. A half turn about y has trace -1 with m11 = 1,
  // so the third branch gives y = 1.
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

// Brings an angle into 0 up to 360: -90 becomes 270. A tiny negative such as -0.00001 would land
// at 360 or just under, so it snaps to 0.
static float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0;
  return r;
}

Vec3 Quat::eulerAngles() const {
  Mat4 m = Mat4::rotation(*this);
  // R = Ry * Rx * Rz, so m(1,2) = -sin(x).
  float sx = std::clamp(-m.at(1, 2), -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  // Away from the poles, cos(x) is a common factor in each pair of entries and cancels in atan2.
  // Within about 0.26 degrees of x = 90 or -90 it is nearly 0 and y and z turn about the same
  // axis, so z is set to 0 and y takes the whole turn.
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m.at(0, 2), m.at(2, 2));
    ez = std::atan2(m.at(1, 0), m.at(1, 1));
  } else {
    ez = 0;
    ey = std::atan2(-m.at(2, 0), m.at(0, 0));
  }
  return {wrap360(ex * kRadToDeg), wrap360(ey * kRadToDeg), wrap360(ez * kRadToDeg)};
}

// The product turns by o first, then by this one. The order matters, as in euler().
Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates without building a matrix: v + 2w(u x v) + 2u x (u x v). It holds for unit quaternions
// only, and nothing is normalized here, unlike in Mat4::rotation().
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return {};
  return {x / l, y / l, z / l, w / l};
}

Quat slerp(Quat a, Quat b, float t) {
  float d = dot(a, b);
  // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations have sin(theta) close to 0, which the weights below divide by, so they
  // are blended linearly and normalized.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  // theta is half the angle between the rotations. For 90 degrees apart and t = 0.5, theta is 45
  // and both weights are sin 22.5 / sin 45, about 0.541.
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float angleBetween(const Quat& a, const Quat& b) {
  // The absolute value treats q and -q as equal, and the cap keeps rounding from giving acos a
  // value above 1. The result lies between 0 and 180.
  float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

Mat4 Mat4::translation(Vec3 t) {
  Mat4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::scale(Vec3 s) {
  Mat4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

Mat4 Mat4::rotation(const Quat& qIn) {
  Quat q = qIn.normalized();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r;
  r.at(0, 0) = 1 - 2 * (yy + zz);
  r.at(0, 1) = 2 * (xy - wz);
  r.at(0, 2) = 2 * (xz + wy);
  r.at(1, 0) = 2 * (xy + wz);
  r.at(1, 1) = 1 - 2 * (xx + zz);
  r.at(1, 2) = 2 * (yz - wx);
  r.at(2, 0) = 2 * (xz - wy);
  r.at(2, 1) = 2 * (yz + wx);
  r.at(2, 2) = 1 - 2 * (xx + yy);
  return r;
}

// Scales first, then rotates, then moves. With scale 2, 90 degrees about y and a move of (5, 0,
// 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 0, -2) and (5, 0, -2).
Mat4 Mat4::trs(Vec3 t, const Quat& r, Vec3 s) { return translation(t) * rotation(r) * scale(s); }

Mat4 Mat4::perspective(float fovYDeg, float aspect, float near, float far) {
  float f = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
  Mat4 r;
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 0;
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  // Depth runs from -1 at near to 1 at far after the division by w. With near 1 and far 3 the
  // entries are 2 and -3: z = 1 gives -1 / 1, and z = 3 gives 3 / 3. near and far must differ.
  r.at(2, 2) = (far + near) / (far - near);
  r.at(2, 3) = -2.0f * far * near / (far - near);
  // Copies z into w, so the later division shrinks what is further along +z.
  r.at(3, 2) = 1.0f;
  return r;
}

// Maps each range linearly onto -1 to 1: for left 0 and right 10, x becomes 0.2x - 1. Each pair of
// bounds must differ, as their difference is a divisor.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float near, float far) {
  Mat4 r;
  r.at(0, 0) = 2.0f / (right - left);
  r.at(1, 1) = 2.0f / (top - bottom);
  r.at(2, 2) = 2.0f / (far - near);
  r.at(0, 3) = -(right + left) / (right - left);
  r.at(1, 3) = -(top + bottom) / (top - bottom);
  r.at(2, 3) = -(far + near) / (far - near);
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
  // Divides by w after a projection. A w near 0 has no finite point, so the undivided values are
  // returned.
  if (std::fabs(r.w) > 1e-12f && r.w != 1.0f) return {r.x / r.w, r.y / r.w, r.z / r.w};
  return {r.x, r.y, r.z};
}

Vec3 Mat4::transformDirection(Vec3 d) const {
  // With w = 0 the translation column drops out. Scale still applies, so the result need not have
  // unit length.
  Vec4 r = *this * Vec4{d.x, d.y, d.z, 0};
  return {r.x, r.y, r.z};
}

Mat4 Mat4::inverse() const {
  // Cofactor expansion (MESA's gluInvertMatrix).
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Multiplies the first entries by their cofactors, already in inv, so the determinant costs four
  // products.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A determinant this small counts as not invertible, and the default matrix is returned with no
  // other sign. The test depends on scale: a uniform scale of 1e-7 has determinant 1e-21 and ends
  // here.
  if (std::fabs(det) < 1e-20f) return r;
  float invDet = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
  return r;
}

}  // namespace tp
