#pragma once
// A volume placed in the world by its object's current transform, and the exact tests
// the queries run on it (no margins, no lag behind the objects).
#include <optional>

#include "platform/engine/math.h"
#include "platform/physics/collision_volume.h"

namespace tp::physics_detail {

struct VolumeGeometry {
  bool isBox = true;
  Vec3 centre;
  Quat rotation;     // boxes
  Vec3 halfExtents;  // boxes
  float radius = 0;  // spheres
};

VolumeGeometry geometryOf(const CollisionVolume& volume);

// Touching counts as overlapping.
bool overlapsSphere(const VolumeGeometry& v, Vec3 centre, float radius);

struct VolumeRayHit {
  float distance;
  Vec3 normal;
};
// `direction` is a unit vector. A ray that starts inside the volume does not hit it.
std::optional<VolumeRayHit> intersectRay(const VolumeGeometry& v, Vec3 origin, Vec3 direction, float maxDistance);

}  // namespace tp::physics_detail
