#pragma once
// The Bullet side of a PhysicsWorld: one Bullet body per object that has a RigidBody
// or a volume, kept in step with the object, and the contact pairs read from Bullet's
// manifolds after each step.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_settings.h"

class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btPersistentManifold;

namespace tp {
class PhysicsWorld;
class SceneObject;
class RigidBody;
class CollisionVolume;
}  // namespace tp

namespace tp::physics_detail {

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
  // The object is being freed: its Bullet objects go; appends the ends of its contacts.
  void forget(SceneObject& object, std::vector<ContactEvent>& ends);

  // Registered volumes, in the order they joined.
  const std::vector<CollisionVolume*>& volumes() const { return volumes_; }
  std::size_t touchingPairs() const { return tracker_.size(); }

 private:
  struct Record;
  struct VolumeEntry {
    CollisionVolume* volume;
    SceneObject* object;
  };

  Record& recordFor(SceneObject& object);
  Record* findRecord(const SceneObject& object) const;
  void flush();
  void build(Record& r);
  void makeShape(Record& r, Vec3 scale);
  void applyBodySettings(Record& r);
  void addToWorld(Record& r);
  void removeFromWorld(Record& r);
  void eraseIfEmpty(Record& r);
  // Wakes requested during a step take effect at its end (or at the next start).
  // A contact that ends may take away what held a body up, and the body cannot fall
  // while a sleeper lies on it as if fixed: such wakes spread to what lies on it.
  void requestWake(Record& r, bool withWhatLiesOnIt = false);
  void processWakes();
  void findWhatLiesOnWhat();
  void restore(Record& r);
  void putToSleep(Record& r);
  void wakeTouching(const Record& r);
  void updateSleep(Record& r);
  int awakeState(int kind) const;
  bool movingFast(const Record& r) const;
  void updateContactFriction(const Record& r);
  void syncFromObject(Record& r);
  void applyRequests(Record& r);
  void writeBack(Record& r);
  // Also wakes sleeping bodies that a fast body touches.
  void collectTouching(std::vector<ContactTracker::Pair>& out);
  void wakeVolumeOwner(std::uint32_t volumeId, bool lostContact);
  // Its centre of mass lies over the points it rests on.
  bool standsFirm(const Record& r) const;
  std::uint32_t volumeAt(const Record& r, int childIndex) const;
  void endPairs(const std::vector<ContactTracker::Pair>& pairs, std::vector<ContactEvent>& out) const;

  const PhysicsSettings settings_;
  std::unique_ptr<btCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<Record>> records_;  // in the order objects joined
  std::unordered_map<const SceneObject*, Record*> byObject_;
  std::vector<CollisionVolume*> volumes_;
  std::unordered_map<std::uint32_t, VolumeEntry> byId_;
  std::uint32_t nextId_ = 1;
  bool anyDirty_ = false;

  ContactTracker tracker_;
  std::vector<ContactEvent> pendingEnds_;  // of volumes that left, for the next step
  std::vector<ContactTracker::Pair> touching_, began_, ended_;  // scratch
  std::vector<Record*> toWake_;                                   // requested
  bool cascadeWanted_ = false;
  mutable std::vector<Vec2> supportScratch_;
  unsigned wakeEpoch_ = 0;
};

}  // namespace tp::physics_detail
