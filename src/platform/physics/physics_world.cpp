/*
 * Carries a world's steps and queries to its physics scene and turns the scene's contact events
 * into calls on behaviours. Stepping and destruction both gather events into a local list first,
 * so handlers run only after the scene call has returned. Queries scan the registered volumes in
 * joining order, skipping objects that await destruction.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/volume_geometry.h"

namespace tp {
namespace {

void deliverTo(SceneObject& self, SceneObject& other, bool begin) {
  if (self.destroyPending()) return;  // a destroyed object hears no more contacts
  // By index: a handler may add behaviours.
  const auto& list = self.behaviours();
  // The size is read again on each pass, so a behaviour added by a handler is reached too.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Behaviour& b = *list[i];
    if (!b.isActiveAndEnabled()) continue;
    if (begin)
      b.contactBegin(other);
    else
      b.contactEnd(other);
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : settings_(settings), scene_(std::make_unique<physics_detail::PhysicsScene>(settings_)) {}

// Defaulted here, where PhysicsScene is a complete type, as unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::physicsStep(float dt) {
  std::vector<physics_detail::ContactEvent> events;
  scene_->step(dt, events);
  for (const auto& e : events) {
    deliverTo(*e.a, *e.b, e.begin);
    deliverTo(*e.b, *e.a, e.begin);
  }
}

void PhysicsWorld::objectDestroyed(SceneObject& object) {
  std::vector<physics_detail::ContactEvent> ends;
  scene_->forget(object, ends);
  for (const auto& e : ends) {
    deliverTo(*e.a, *e.b, false);
    deliverTo(*e.b, *e.a, false);
  }
}

std::vector<SceneObject*> PhysicsWorld::overlapSphere(Vec3 centre, float radius) const {
  std::vector<SceneObject*> found;
  scene_->forEachVolume([&](const CollisionVolume& v) {
    SceneObject* o = &v.object();
    // An object with several volumes is listed once, and its remaining volumes skip the geometry
    // test.
    if (std::find(found.begin(), found.end(), o) != found.end()) return;
    if (physics_detail::overlapsSphere(physics_detail::geometryOf(v), centre, radius)) found.push_back(o);
  });
  return found;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance) const {
  const Vec3 unit = direction.normalized();
  if (unit == Vec3::zero()) return std::nullopt;
  std::optional<RaycastHit> best;
  scene_->forEachVolume([&](const CollisionVolume& v) {
    auto hit = physics_detail::intersectRay(physics_detail::geometryOf(v), origin, unit, maxDistance);
    // On equal distances the volume that joined first wins: after a hit at 3, another at 3 is
    // dropped.
    if (!hit || (best && hit->distance >= best->distance)) return;
    best = RaycastHit{&v.object(), origin + unit * hit->distance, hit->normal, hit->distance};
  });
  return best;
}

std::size_t PhysicsWorld::touchingPairs() const { return scene_->touchingPairs(); }

}  // namespace tp
