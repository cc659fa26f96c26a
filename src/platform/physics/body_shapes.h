#pragma once
// Bullet shapes for an object's volumes at the object's scale, in the body's frame (the
// object's position and rotation, without scale).
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "platform/engine/math.h"

namespace tp {
class CollisionVolume;
}

namespace tp::physics_detail {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  // Children of a compound, child i made from volume i.
  std::vector<std::unique_ptr<btCollisionShape>> children;
  bool compound = false;
};

// One plain shape for a single volume at the body's origin; a compound otherwise.
BuiltShape buildShape(const std::vector<CollisionVolume*>& volumes, Vec3 scale);

}  // namespace tp::physics_detail
