#pragma once
// What the physics keeps for one object: its components, its Bullet body and shapes,
// and its state from tick to tick.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/rigid_body.h"

namespace tp {
class SceneObject;
class CollisionVolume;
}  // namespace tp

namespace tp::physics_detail {

enum class BodyKind { Static, Kinematic, Dynamic };

struct BodyRecord {
  SceneObject* object = nullptr;
  RigidBody* body = nullptr;              // null: the volumes are static
  std::vector<CollisionVolume*> volumes;  // child i of a compound shape is volumes[i]
  std::vector<std::unique_ptr<btCollisionShape>> children;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> bt;
  bool compound = false;
  bool dirty = true;  // rebuilt before the next step
  bool inWorld = false;
  bool gone = false;  // lost its body and volumes; freed at the end of the next step
  unsigned long long seenPose = 0;  // the object's poseVersion() when the body last matched it
  Vec3 builtScale;
  // A kinematic body moved by code sweeps from where it was to `sweepTo` over the tick.
  bool sweeping = false;
  btTransform sweepTo;
  // A sleeping body is held as a fixed support (mass 0 for Bullet) until it wakes.
  bool asleep = false;
  bool wasAwake = false;
  float age = 0;                 // seconds since the body was made
  float movedByCodeAt = -1e30f;  // age at the last move by code
  // Waking what lies on this body.
  bool wakeWhatLiesOnIt = false;
  std::vector<BodyRecord*> lyingOn;
  unsigned wakeMark = 0;

  // Bullet takes a mass of 0 for a fixed body.
  float dynamicMass() const { return std::max(body->mass(), 1e-4f); }

  BodyKind kind() const {
    if (!body) return BodyKind::Static;
    return body->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
  }
};

}  // namespace tp::physics_detail
