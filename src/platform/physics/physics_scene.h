#pragma once
// The Bullet side of a PhysicsWorld: one Bullet body per object that has a RigidBody or
// a volume, kept in step with the object; sleeping of groups of bodies as fixed
// supports; and the contact pairs read from Bullet's manifolds after each step.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_settings.h"

class btCollisionConfiguration;
struct btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace tp {
class PhysicsWorld;
class RigidBody;
class CollisionVolume;
}  // namespace tp

namespace tp::physics_detail {

struct BodyRecord;

struct ContactEvent {
  SceneObject* a;
  SceneObject* b;
  bool begin;
};

class PhysicsScene {
 public:
  explicit PhysicsScene(const PhysicsSettings& settings);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  // Registration, from the components' life-cycle hooks.
  void addBody(RigidBody& body, PhysicsWorld& owner);
  void removeBody(RigidBody& body);
  void addVolume(CollisionVolume& volume, PhysicsWorld& owner);
  void removeVolume(CollisionVolume& volume);
  void volumeChanged(CollisionVolume& volume);
  // Structural changes (mass, kinematic) rebuild the body; others apply in place.
  void bodyChanged(RigidBody& body, bool structural);

  Vec3 velocity(const RigidBody& body) const;
  bool sleeping(const RigidBody& body) const;
  void wake(RigidBody& body);

  // One tick of `dt` seconds; appends the contact events to deliver.
  void step(float dt, std::vector<ContactEvent>& events);
  // The object is being freed: its Bullet objects go; appends the ends of contacts with
  // it and with any other object being destroyed, for the objects that stay.
  void forget(SceneObject& object, std::vector<ContactEvent>& ends);

  // Calls `f` with each registered volume of an object not being destroyed, in the
  // order they joined.
  template <class F>
  void forEachVolume(F&& f) const {
    for (const auto& [id, entry] : byId_)
      if (!entry.object->destroyPending()) f(*entry.volume);
  }
  std::size_t touchingPairs() const { return tracker_.size(); }

 private:
  struct VolumeEntry {
    CollisionVolume* volume;
    SceneObject* object;
  };

  // Bodies (physics_scene.cpp).
  BodyRecord& recordFor(SceneObject& object);
  BodyRecord* findRecord(const SceneObject& object) const;
  void eraseIfEmpty(BodyRecord& r);
  // Objects destroyed since the last step leave before it: they are never stepped
  // again, and what is built in their place does not meet them.
  void dropDestroyed();
  void compactRecords();
  void queueEnds(const std::vector<ContactTracker::Pair>& pairs);
  void flush();
  void build(BodyRecord& r);
  void applyBodySettings(BodyRecord& r);
  void addToWorld(BodyRecord& r);
  void removeFromWorld(BodyRecord& r);
  void updateContactFriction(const BodyRecord& r);
  void syncFromObject(BodyRecord& r);
  void applyRequests(BodyRecord& r);
  void writeBack(BodyRecord& r);
  void collectTouching(std::vector<ContactTracker::Pair>& out);
  std::uint32_t volumeAt(const BodyRecord& r, int childIndex) const;
  void endPairs(const std::vector<ContactTracker::Pair>& pairs, std::vector<ContactEvent>& out) const;
  BodyRecord* ownerOf(std::uint32_t volumeId) const;

  // Sleeping and waking (physics_scene_sleep.cpp). Wakes requested during a step take
  // effect at its end, others at the start of the next one.
  int awakeState(bool dynamic) const;
  void putToSleep(BodyRecord& r);
  void noteSleep(BodyRecord& r);
  void restore(BodyRecord& r);
  // `lostContact`: a contact of the body ended; if its centre of mass no longer lies
  // over what it stands on, what lies on it wakes too (a sleeper on it is held as if
  // fixed, and would keep the body from falling).
  void requestWake(BodyRecord& r, bool lostContact = false);
  void wakeTouching(const BodyRecord& r);
  void processWakes();
  void findWhatLiesOnWhat();
  bool standsFirm(const BodyRecord& r) const;
  bool movingFast(const BodyRecord& r) const;

  const PhysicsSettings settings_;
  std::unique_ptr<btCollisionConfiguration> config_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> boxContacts_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  // In the order objects joined; a record that lost its last part is marked gone and
  // freed at the end of the next step, so that removal never shifts the list.
  std::vector<std::unique_ptr<BodyRecord>> records_;
  std::size_t goneRecords_ = 0;
  std::unordered_map<const SceneObject*, BodyRecord*> byObject_;
  std::map<std::uint32_t, VolumeEntry> byId_;  // ids grow: in the order volumes joined
  std::uint32_t nextId_ = 1;
  bool anyDirty_ = false;

  ContactTracker tracker_;
  std::vector<ContactEvent> pendingEnds_;  // of volumes that left, for the next step
  std::unordered_map<const SceneObject*, int> pendingEndsOf_;  // how many name each object
  std::vector<ContactTracker::Pair> touching_, began_, ended_;  // scratch

  std::vector<BodyRecord*> toWake_;
  bool spreadWanted_ = false;
  unsigned wakeEpoch_ = 0;
  mutable std::vector<Vec2> supportPoints_;  // scratch
};

}  // namespace tp::physics_detail
