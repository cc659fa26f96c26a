#pragma once
// The physics of a World, on Bullet: add it with world.addSystem<tp::PhysicsWorld>(settings)
// before objects with bodies or volumes become active (they join it then).
//
// What this layer offers: rigid bodies (dynamic, kinematic, frozen axes, friction per
// body) made of box and sphere volumes, contact begin and end, sleeping, explosion
// impulses, ray and sphere queries. No joints. What is ours and what is Bullet's:
// - ours: the contact solver (soft_step_solver.*, soft_step_loads.cpp: small steps,
//   soft springs, the weight at rest, friction patches with twist), the box-box contact
//   test with its margin (box_contact.*), sleeping and waking (physics_scene_sleep.cpp),
//   contact events (contact_tracker.*);
// - Bullet's: the broadphase, the narrowphase of other shapes and the manifolds that keep
//   contact points from tick to tick, the islands (groups of touching bodies handed to
//   the solver), the integration that moves each body by its speed after the solver, and
//   the queries. The solver leans on Bullet's integration and its points' user field:
//   tests/physics/solver_motion_test.cpp fails if an upgrade changes either.
//
// Each 0.02 s tick: poses that code set are pushed into the bodies, the simulation
// steps, dynamic bodies' poses are written back to their objects, and contact begin
// and end are delivered to the enabled behaviours of both objects.
//
// Contacts: a pair of volumes touches while their nearest points are within
// settings().contactDistance, and stays touching while its bodies sleep. Pairs of two
// static volumes are never tested. The ends of a volume switched off or of an object
// made inactive come after the next step.
//
// A destroyed object is out of the physics at once: the queries skip it, and it leaves
// before the next step, so that it is never stepped again and what is built where it
// stood does not meet it. Its ends reach the others after that step, or when it is
// freed if that comes first; the destroyed object hears none.
//
// Sleeping: a group of touching bodies that all stayed slow for settings().sleepAfter
// falls asleep, and a sleeping body holds still as a fixed support for the bodies that
// move, so that a change in one place of a stack leaves the rest of it out of the
// solver. A sleeper wakes when code moves it, gives it a velocity or an impulse or
// changes its settings, when a body moving faster than the sleep speeds touches it,
// when code moves a body it touches, and when one of its contacts begins or ends. When
// a body loses a contact and its centre of mass no longer lies over what it stands on,
// everything that lies on it wakes too.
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

  // The queries test the volumes exactly where their objects are now.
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
