/*
 * Reduces a collision volume to a world-space box or sphere, and answers overlap and ray queries
 * on that reduced form. For a box, both queries apply the conjugate of its rotation first, so that
 * the box becomes axis-aligned about the origin. The geometry is a snapshot and has to be built
 * again once the object moves.
 */
#include "platform/physics/volume_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"

namespace tp::physics_detail {
namespace {

Vec3 absEach(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float component(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
Vec3 unitAxis(int i) { return i == 0 ? Vec3{1, 0, 0} : (i == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1}); }

}  // namespace

VolumeGeometry geometryOf(const CollisionVolume& volume) {
  const SceneObject& o = volume.object();
  const Vec3 scale = o.lossyScale();
  VolumeGeometry g;
  g.centre = o.localToWorld().transformPoint(volume.centre());
  if (const auto* box = dynamic_cast<const BoxVolume*>(&volume)) {
    g.isBox = true;
    g.rotation = o.rotation();
    // Absolute values keep a mirrored scale from giving negative half extents, which would break
    // the low-to-high order that std::clamp needs.
    g.halfExtents = absEach(scaleEach(box->size(), scale)) * 0.5f;
  } else {
    const auto& sphere = static_cast<const SphereVolume&>(volume);
    const Vec3 s = absEach(scale);
    g.isBox = false;
    // A sphere stays a sphere under uneven scale: radius 0.5 with scale (1, -3, 2) becomes 1.5.
    g.radius = std::fabs(sphere.radius()) * std::max({s.x, s.y, s.z});
  }
  return g;
}

bool overlapsSphere(const VolumeGeometry& v, Vec3 centre, float radius) {
  if (!v.isBox) {
    const float reach = v.radius + radius;
    return (centre - v.centre).lengthSquared() <= reach * reach;
  }
  const Vec3 local = v.rotation.conjugate() * (centre - v.centre);
  const Vec3 he = v.halfExtents;
  // A centre inside the box clamps to itself, so its distance is zero and it overlaps.
  const Vec3 nearest{std::clamp(local.x, -he.x, he.x), std::clamp(local.y, -he.y, he.y),
                     std::clamp(local.z, -he.z, he.z)};
  return (local - nearest).lengthSquared() <= radius * radius;
}

std::optional<VolumeRayHit> intersectRay(const VolumeGeometry& v, Vec3 origin, Vec3 direction, float maxDistance) {
  if (!v.isBox) {
    const Vec3 m = origin - v.centre;
    const float c = m.lengthSquared() - v.radius * v.radius;
    if (c <= 0) return std::nullopt;  // starts inside
    const float b = dot(m, direction);
    // With a unit direction the hit distance solves t² + 2bt + c = 0. From 5 away, straight at a
    // sphere of radius 2: b = -5, c = 21, disc = 4, t = 3.
    const float disc = b * b - c;
    if (b > 0 || disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return std::nullopt;
    return VolumeRayHit{t, (m + direction * t).normalized()};
  }
  const Quat toLocal = v.rotation.conjugate();
  const Vec3 o = toLocal * (origin - v.centre);
  const Vec3 d = toLocal * direction;
  float tNear = -1e30f, tFar = 1e30f;
  int nearAxis = -1;
  for (int i = 0; i < 3; ++i) {
    const float oi = component(o, i), di = component(d, i), he = component(v.halfExtents, i);
    // A ray parallel to this pair of faces either misses for good or is not limited by them;
    // dividing would blow up.
    if (std::fabs(di) < 1e-12f) {
      if (oi < -he || oi > he) return std::nullopt;
      continue;
    }
    float t0 = (-he - oi) / di, t1 = (he - oi) / di;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tNear) {
      tNear = t0;
      nearAxis = i;
    }
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return std::nullopt;
  }
  // A negative tNear means the ray starts inside the box or has it behind.
  if (nearAxis < 0 || tNear < 0 || tNear > maxDistance) return std::nullopt;
  const float side = component(d, nearAxis) > 0 ? -1.0f : 1.0f;
  return VolumeRayHit{tNear, v.rotation * (unitAxis(nearAxis) * side)};
}

}  // namespace tp::physics_detail
