#pragma once
// Collision volumes: a box or a sphere in the object's local frame, following the
// object's scale. An object with a volume and no RigidBody is static. A volume takes
// part while it is enabled and its object is active: setEnabled(false) switches it
// off, which ends its contacts after the next physics step.
#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace tp {

class PhysicsWorld;
namespace physics_detail {
class PhysicsScene;
}

class CollisionVolume : public Behaviour {
 public:
  CollisionVolume() = default;
  // Settings only: a clone registers on its own.
  CollisionVolume(const CollisionVolume& other) : Behaviour(other), centre_(other.centre_) {}
  ~CollisionVolume() override;

  Vec3 centre() const { return centre_; }
  void setCentre(Vec3 localCentre);

  void becameActive() override;
  void becameInactive() override;

 protected:
  // Size or centre changed: the body is rebuilt before the next step or query.
  void shapeChanged();

 private:
  friend class physics_detail::PhysicsScene;
  Vec3 centre_{};
  PhysicsWorld* world_ = nullptr;  // set while registered
  unsigned id_ = 0;                // a new one each time it registers
};

class BoxVolume final : public CollisionVolume {
 public:
  BoxVolume() = default;
  explicit BoxVolume(Vec3 size) : size_(size) {}
  BoxVolume(const BoxVolume&) = default;
  std::unique_ptr<Behaviour> clone() const override { return std::make_unique<BoxVolume>(*this); }

  // Edge lengths in the local frame, before the object's scale.
  Vec3 size() const { return size_; }
  void setSize(Vec3 size);

 private:
  Vec3 size_ = Vec3::one();
};

class SphereVolume final : public CollisionVolume {
 public:
  SphereVolume() = default;
  explicit SphereVolume(float radius) : radius_(radius) {}
  SphereVolume(const SphereVolume&) = default;
  std::unique_ptr<Behaviour> clone() const override { return std::make_unique<SphereVolume>(*this); }

  // Before the object's scale; the largest scale factor applies.
  float radius() const { return radius_; }
  void setRadius(float radius);

 private:
  float radius_ = 0.5f;
};

}  // namespace tp
