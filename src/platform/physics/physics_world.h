#pragma once
// The physics of a World, on Bullet: add it with world.addSystem<tp::PhysicsWorld>(settings).
//
// Each 0.02 s tick: poses that code set are pushed into the bodies, the simulation
// steps, dynamic bodies' poses are written back to their objects, and contact begin
// and end are delivered to the enabled behaviours of both objects. A pair of volumes
// touches while their nearest points are within settings().contactDistance; resting
// pairs stay touching while their bodies sleep. Pairs of two static volumes are never
// tested. Ends of a volume switched off or of an inactive object come after the next
// step; ends of a destroyed object are delivered to the others when it is freed.
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/system.h"
#include "platform/physics/collision_volume.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigid_body.h"

namespace tp {

namespace physics_detail {
class PhysicsScene;
}

struct RaycastHit {
  SceneObject* object = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  const PhysicsSettings& settings() const { return settings_; }

  void physicsStep(float dt) override;
  void objectDestroyed(SceneObject& object) override;

  // Objects with an active volume overlapping the sphere, each once, in the order
  // their volumes joined.
  std::vector<SceneObject*> overlapSphere(Vec3 centre, float radius) const;
  // The nearest active volume along the ray, within maxDistance.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e30f) const;

  // Pairs of volumes touching now; for tests and benchmarks.
  std::size_t touchingPairs() const;

  // Used by RigidBody and CollisionVolume.
  physics_detail::PhysicsScene& scene() { return *scene_; }

 private:
  PhysicsSettings settings_;
  std::unique_ptr<physics_detail::PhysicsScene> scene_;
};

}  // namespace tp
