/*
 * Holds a body's settings and code's requests, and passes them to the physics scene while the body
 * is registered. A setter stores its value first and then reports through settingsChanged, which
 * does nothing while world_ is null, so settings may be made before the object becomes active.
 * Velocities and impulses are not reported: they wait in the pending fields for the next step.
 */
#include "platform/physics/rigid_body.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/physics_world.h"

namespace tp {
namespace {

// Bit 0 freezes x, bit 1 y and bit 2 z, as in Axis: bits 5 turn (1, 2, 3) into (0, 2, 0).
Vec3 masked(Vec3 v, unsigned char frozenBits) {
  return {(frozenBits & 1) ? 0.0f : v.x, (frozenBits & 2) ? 0.0f : v.y, (frozenBits & 4) ? 0.0f : v.z};
}

}  // namespace

// world_ and the pending requests keep their defaults: a copied world_ would have the destructor
// remove a body that was never added.
RigidBody::RigidBody(const RigidBody& other)
    : BehaviourOf<RigidBody>(other),
      mass_(other.mass_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_),
      positionFreeze_(other.positionFreeze_),
      rotationFreeze_(other.rotationFreeze_),
      friction_(other.friction_) {}

RigidBody::~RigidBody() {
  if (world_) world_->scene().removeBody(*this);
}

void RigidBody::settingsChanged(bool structural) {
  if (world_) world_->scene().bodyChanged(*this, structural);
}

void RigidBody::setMass(float mass) {
  if (mass == mass_) return;
  mass_ = mass;
  settingsChanged(true);
}

void RigidBody::setUseGravity(bool on) {
  if (on == useGravity_) return;
  useGravity_ = on;
  settingsChanged(false);
}

void RigidBody::setKinematic(bool on) {
  if (on == kinematic_) return;
  kinematic_ = on;
  // Otherwise velocity() would go on returning a request made before the switch.
  pendingVelocity_.reset();
  settingsChanged(true);
}

Vec3 RigidBody::velocity() const {
  if (pendingVelocity_) return *pendingVelocity_;
  return world_ ? world_->scene().velocity(*this) : Vec3{};
}

void RigidBody::setVelocity(Vec3 velocity) {
  if (kinematic_) return;  // a kinematic body's speed is that of its moves
  pendingVelocity_ = masked(velocity, positionFreeze_);
}

void RigidBody::freezePosition(Axis axis, bool frozen) {
  const unsigned char bit = static_cast<unsigned char>(1 << static_cast<int>(axis));
  positionFreeze_ = frozen ? (positionFreeze_ | bit) : (positionFreeze_ & ~bit);
  // A waiting request loses the frozen part too; unfreezing does not bring it back.
  if (pendingVelocity_) pendingVelocity_ = masked(*pendingVelocity_, positionFreeze_);
  settingsChanged(false);
}

void RigidBody::freezeRotation(Axis axis, bool frozen) {
  const unsigned char bit = static_cast<unsigned char>(1 << static_cast<int>(axis));
  rotationFreeze_ = frozen ? (rotationFreeze_ | bit) : (rotationFreeze_ & ~bit);
  settingsChanged(false);
}

void RigidBody::clearFreezes() {
  positionFreeze_ = rotationFreeze_ = 0;
  settingsChanged(false);
}

void RigidBody::setFrictionOverride(std::optional<float> friction) {
  // No override and an override of 0 compare as different.
  if (friction == friction_) return;
  friction_ = friction;
  settingsChanged(false);
}

void RigidBody::addExplosionForce(float strength, Vec3 centre, float radius, float upwardsModifier) {
  if (radius <= 0 || kinematic_) return;
  const Vec3 at = object().position();
  const float reach = distance(at, centre);
  if (reach >= radius) return;
  // Only the direction uses the lowered point; the falloff is measured from the true centre.
  const Vec3 from = centre - Vec3::up() * upwardsModifier;
  const Vec3 direction = (at - from).normalized();
  // Explosions before the same step add up. Strength 10 and radius 4 at distance 1 give 10 * (1 -
  // 0.25) = 7.5.
  pendingImpulse_ += direction * (strength * (1.0f - reach / radius));
}

bool RigidBody::isSleeping() const { return world_ && world_->scene().sleeping(*this); }

void RigidBody::wakeUp() {
  if (world_) world_->scene().wake(*this);
}

void RigidBody::becameActive() {
  if (world_) return;
  // In a world without physics world_ stays null, and the setters only store.
  if (PhysicsWorld* physics = world().system<PhysicsWorld>()) physics->scene().addBody(*this, *physics);
}

void RigidBody::becameInactive() {
  if (world_) world_->scene().removeBody(*this);
}

}  // namespace tp
