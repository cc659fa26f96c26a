#pragma once
// A rigid body: the object's volumes move under gravity, contacts and impulses.
// Without it an object's volumes are static. Code may move the object at any time:
// a dynamic body is carried to the new pose at rest (its velocity is zeroed unless
// code sets one), a kinematic body sweeps there during the next tick, pushing what
// it meets. The body is made of the volumes on its own object (volumes on children are
// static volumes of their own). Disabling the behaviour makes the object's volumes
// static.
#include <optional>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace tp {

class PhysicsWorld;
namespace physics_detail {
class PhysicsScene;
}

enum class Axis { X = 0, Y = 1, Z = 2 };

class RigidBody final : public BehaviourOf<RigidBody> {
 public:
  RigidBody() = default;
  // Settings only: a clone gets a body of its own, at rest.
  RigidBody(const RigidBody& other);
  ~RigidBody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  // Moved only by code; unaffected by gravity, contacts and impulses.
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);

  // World units per second. A velocity set here holds from the next step on and is
  // read back at once; frozen axes keep 0.
  Vec3 velocity() const;
  void setVelocity(Vec3 velocity);

  // Freezes along or about a world axis.
  void freezePosition(Axis axis, bool frozen = true);
  void freezeRotation(Axis axis, bool frozen = true);
  bool positionFrozen(Axis axis) const { return (positionFreeze_ >> static_cast<int>(axis)) & 1; }
  bool rotationFrozen(Axis axis) const { return (rotationFreeze_ >> static_cast<int>(axis)) & 1; }
  void clearFreezes();

  // Replaces the world's friction for this body's contacts (0 lets a held block slide
  // past its neighbours without dragging them along).
  std::optional<float> frictionOverride() const { return friction_; }
  void setFrictionOverride(std::optional<float> friction);

  // An impulse of up to `strength` along the line from (centre lowered by
  // upwardsModifier) to the body's centre, falling off linearly from the centre to
  // zero at `radius`; nothing beyond it, nothing when the radius is 0. Applied at the
  // next step.
  void addExplosionForce(float strength, Vec3 centre, float radius, float upwardsModifier = 0);

  // See PhysicsWorld for what puts a body to sleep and what wakes it.
  bool isSleeping() const;
  void wakeUp();

  void becameActive() override;
  void becameInactive() override;

 private:
  friend class physics_detail::PhysicsScene;
  void settingsChanged(bool structural);

  float mass_ = 1;
  bool useGravity_ = true;
  bool kinematic_ = false;
  unsigned char positionFreeze_ = 0;  // bit per axis
  unsigned char rotationFreeze_ = 0;
  std::optional<float> friction_;
  // Code's requests, taken by the next step.
  std::optional<Vec3> pendingVelocity_;
  Vec3 pendingImpulse_{};
  PhysicsWorld* world_ = nullptr;  // set while registered
};

}  // namespace tp
