/*
 * Keeps a volume registered with the physics scene while it is active and reports changes of its
 * size or centre. The scene sets and clears world_, which is non-null only while the volume is
 * registered, so changes made outside that time are merely stored and read at the next build.
 */
#include "platform/physics/collision_volume.h"

#include "platform/engine/world.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_world.h"

namespace tp {

// Covers a volume destroyed while still registered, which would leave the scene with a dangling
// pointer.
CollisionVolume::~CollisionVolume() {
  if (world_) world_->scene().removeVolume(*this);
}

void CollisionVolume::setCentre(Vec3 localCentre) {
  centre_ = localCentre;
  shapeChanged();
}

void CollisionVolume::shapeChanged() {
  if (world_) world_->scene().volumeChanged(*this);
}

void CollisionVolume::becameActive() {
  // A second registration would put the volume in its record twice under two ids.
  if (world_) return;
  if (PhysicsWorld* physics = world().system<PhysicsWorld>()) physics->scene().addVolume(*this, *physics);
}

void CollisionVolume::becameInactive() {
  if (world_) world_->scene().removeVolume(*this);
}

void BoxVolume::setSize(Vec3 size) {
  size_ = size;
  shapeChanged();
}

void SphereVolume::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

}  // namespace tp
