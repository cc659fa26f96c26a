/*
 * Keeps a Bullet world in step with the scene. Components register into one BodyRecord per object;
 * changes of shape or kind mark the record dirty, and flush() rebuilds it before the tick. step()
 * then carries moves, velocities and impulses set by code into Bullet, simulates, writes dynamic
 * poses back to the objects and turns contact changes into events. Wakes are requested along the
 * way and carried out together by processWakes(), before and after the simulation. A record left
 * without components is unlinked at once but freed at the end of step(), so references to it hold
 * until then.
 */
#include "platform/physics/physics_scene.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/scene_object.h"
#include "platform/physics/body_record.h"
#include "platform/physics/body_shapes.h"
#include "platform/physics/box_contact.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collision_volume.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/soft_step_solver.h"

namespace tp::physics_detail {
namespace {

constexpr float kMaxCombinedFriction = 10.0f;  // Bullet's own cap

// A set bit freezes its axis: 1 is x, 2 is y, 4 is z. Bits of 5 freeze x and z and give (0, 1, 0),
// a factor that is multiplied onto velocities.
btVector3 axisMask(unsigned char frozenBits) {
  return {(frozenBits & 1) ? 0.0f : 1.0f, (frozenBits & 2) ? 0.0f : 1.0f, (frozenBits & 4) ? 0.0f : 1.0f};
}

const btVector3 kZero(0, 0, 0);

}  // namespace

PhysicsScene::PhysicsScene(const PhysicsSettings& settings) : settings_(settings) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<SoftStepSolver>(settings_.softStep, toBt(settings_.gravity));
  boxContacts_ = std::make_unique<BoxContactAlgorithm::CreateFunc>(settings_.softStep.boxContactMargin);
  // Takes the place of Bullet's own box-against-box test. The dispatcher keeps the bare pointer,
  // so boxContacts_ has to live as long as contacts are made.
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, boxContacts_.get());
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(toBt(settings_.gravity));
  world_->setForceUpdateAllAabbs(false);  // static volumes are updated when code moves them
  // Each group on its own, so that only young ones get the settling steps.
  world_->getSolverInfo().m_minimumSolverBatchSize = 1;
}

PhysicsScene::~PhysicsScene() {
  // Bodies leave the Bullet world while both still exist, and components that outlive the scene
  // lose their pointer to its owner.
  for (auto& r : records_) {
    if (r->inWorld) world_->removeRigidBody(r->bt.get());
    if (r->body) r->body->world_ = nullptr;
    for (CollisionVolume* v : r->volumes) v->world_ = nullptr;
  }
}

// ---- registration ------------------------------------------------------------------

BodyRecord& PhysicsScene::recordFor(SceneObject& object) {
  if (BodyRecord* r = findRecord(object)) return *r;
  auto r = std::make_unique<BodyRecord>();
  r->object = &object;
  // The record sits behind a unique_ptr, so this reference, the pointer in byObject_ and Bullet's
  // user pointer stay good when records_ grows.
  BodyRecord& ref = *r;
  records_.push_back(std::move(r));
  byObject_[&object] = &ref;
  return ref;
}

BodyRecord* PhysicsScene::findRecord(const SceneObject& object) const {
  auto it = byObject_.find(&object);
  return it == byObject_.end() ? nullptr : it->second;
}

void PhysicsScene::addBody(RigidBody& body, PhysicsWorld& owner) {
  BodyRecord& r = recordFor(body.object());
  if (r.body) return;  // one body per object: a second RigidBody stays out
  body.world_ = &owner;
  r.body = &body;
  r.dirty = anyDirty_ = true;
}

void PhysicsScene::removeBody(RigidBody& body) {
  body.world_ = nullptr;
  body.pendingVelocity_.reset();
  body.pendingImpulse_ = {};
  BodyRecord* r = findRecord(body.object());
  // A second RigidBody that addBody() kept out must not take away the one in use when it leaves.
  if (!r || r->body != &body) return;
  r->body = nullptr;
  r->dirty = anyDirty_ = true;
  eraseIfEmpty(*r);
}

void PhysicsScene::addVolume(CollisionVolume& volume, PhysicsWorld& owner) {
  BodyRecord& r = recordFor(volume.object());
  volume.world_ = &owner;
  // A fresh id per registration keeps contacts from before a volume was switched off apart from
  // later ones. Switched off and on between two steps, a volume that touches something throughout
  // gets an end for the old pair and a begin for the new one.
  volume.id_ = nextId_++;
  r.volumes.push_back(&volume);
  byId_[volume.id_] = {&volume, &volume.object()};
  r.dirty = anyDirty_ = true;
}

void PhysicsScene::removeVolume(CollisionVolume& volume) {
  volume.world_ = nullptr;
  BodyRecord* r = findRecord(volume.object());
  if (!r) return;
  auto it = std::find(r->volumes.begin(), r->volumes.end(), &volume);
  if (it == r->volumes.end()) return;
  r->volumes.erase(it);
  // The dropped pairs become events while the id is still in byId_, because endPairs() looks up
  // both objects there and skips unknown ids. Erasing the id first would lose these ends.
  ended_.clear();
  tracker_.removeVolume(volume.id_, ended_);
  queueEnds(ended_);
  byId_.erase(volume.id_);
  r->dirty = anyDirty_ = true;
  eraseIfEmpty(*r);
}

void PhysicsScene::queueEnds(const std::vector<ContactTracker::Pair>& pairs) {
  const std::size_t from = pendingEnds_.size();
  endPairs(pairs, pendingEnds_);
  for (std::size_t i = from; i < pendingEnds_.size(); ++i) {
    ++pendingEndsOf_[pendingEnds_[i].a];
    ++pendingEndsOf_[pendingEnds_[i].b];
  }
}

void PhysicsScene::volumeChanged(CollisionVolume& volume) {
  if (BodyRecord* r = findRecord(volume.object())) r->dirty = anyDirty_ = true;
}

void PhysicsScene::bodyChanged(RigidBody& body, bool structural) {
  BodyRecord* r = findRecord(body.object());
  if (!r || r->body != &body) return;
  // A rebuild applies the settings anyway, so they are set directly only on a body that is built
  // and up to date. It is then woken, since a sleeper would not react to new gravity or freezes.
  if (structural || r->dirty || !r->bt) {
    r->dirty = anyDirty_ = true;
    return;
  }
  applyBodySettings(*r);
  updateContactFriction(*r);
  requestWake(*r);
}

void PhysicsScene::eraseIfEmpty(BodyRecord& r) {
  if (r.body || !r.volumes.empty() || r.gone) return;
  // Out of byObject_, the object gets a new record if it registers again before the next step. The
  // old one stays in records_, because callers such as forget() still read it after the removal
  // and dropDestroyed() is walking the list.
  removeFromWorld(r);
  byObject_.erase(r.object);
  r.gone = true;
  r.dirty = false;
  ++goneRecords_;
}

void PhysicsScene::dropDestroyed() {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    BodyRecord& r = *records_[i];
    if (r.gone || !r.object->destroyPending()) continue;
    if (r.body) removeBody(*r.body);
    while (!r.volumes.empty()) removeVolume(*r.volumes.back());
  }
}

void PhysicsScene::compactRecords() {
  if (goneRecords_ == 0) return;
  std::erase_if(records_, [](const auto& r) { return r->gone; });
  goneRecords_ = 0;
}

void PhysicsScene::forget(SceneObject& object, std::vector<ContactEvent>& ends) {
  if (BodyRecord* r = findRecord(object)) {
    // Normally gone already: the components leave when the object turns inactive.
    if (r->body) removeBody(*r->body);
    while (!r->volumes.empty()) removeVolume(*r->volumes.back());
  }
  // Events hold plain object pointers, so queued ends that name this object have to be handed over
  // before it is freed. The count per object lets the common case, no such end, return without a
  // search.
  auto named = pendingEndsOf_.find(&object);
  if (named == pendingEndsOf_.end()) return;
  // One pass hands over the ends of every object being freed with this one, so that a
  // whole level freed at once costs one pass, not one per object.
  auto doomed = [](const ContactEvent& e) { return e.a->destroyPending() || e.b->destroyPending(); };
  auto kept = std::stable_partition(pendingEnds_.begin(), pendingEnds_.end(), [&](const ContactEvent& e) { return !doomed(e); });
  std::copy(kept, pendingEnds_.end(), std::back_inserter(ends));
  pendingEnds_.erase(kept, pendingEnds_.end());
  pendingEndsOf_.clear();
  for (const ContactEvent& e : pendingEnds_) {
    ++pendingEndsOf_[e.a];
    ++pendingEndsOf_[e.b];
  }
}

void PhysicsScene::endPairs(const std::vector<ContactTracker::Pair>& pairs, std::vector<ContactEvent>& out) const {
  for (ContactTracker::Pair p : pairs) {
    auto a = byId_.find(ContactTracker::first(p));
    auto b = byId_.find(ContactTracker::second(p));
    if (a != byId_.end() && b != byId_.end()) out.push_back({a->second.object, b->second.object, false});
  }
}

BodyRecord* PhysicsScene::ownerOf(std::uint32_t volumeId) const {
  auto it = byId_.find(volumeId);
  return it == byId_.end() ? nullptr : findRecord(*it->second.object);
}

// ---- building Bullet bodies ----------------------------------------------------------

void PhysicsScene::flush() {
  if (!anyDirty_) return;
  anyDirty_ = false;
  for (auto& r : records_)
    if (r->dirty && !r->gone) build(*r);
}

void PhysicsScene::build(BodyRecord& r) {
  r.dirty = false;
  // Bullet takes the filter groups when a body is added, and its cached contacts belong to the old
  // shape, so the body leaves the world here and is added again at the end.
  removeFromWorld(r);
  // The old shape outlives the switch to the new one.
  BuiltShape old{std::move(r.shape), std::move(r.children), r.compound};
  if (!r.volumes.empty()) {
    BuiltShape built = buildShape(r.volumes, r.object->lossyScale());
    r.shape = std::move(built.shape);
    r.children = std::move(built.children);
    r.compound = built.compound;
    r.builtScale = r.object->lossyScale();
  } else {
    // A body whose volumes are all off keeps its last shape, for its inertia.
    r.shape = old.shape ? std::move(old.shape) : std::make_unique<btSphereShape>(0.5f);
    r.children = std::move(old.children);
  }
  const BodyKind kind = r.kind();
  const float mass = kind == BodyKind::Dynamic ? r.dynamicMass() : 0.0f;
  btVector3 inertia = kZero;
  if (kind == BodyKind::Dynamic) r.shape->calculateLocalInertia(mass, inertia);
  // The Bullet body is made once and later rebuilds change it in place, so a dynamic one keeps its
  // pose and speed. They also leave seenPose alone, so that syncFromObject() still notices a move
  // by code made in the meantime.
  if (!r.bt) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, r.shape.get(), inertia);
    r.bt = std::make_unique<btRigidBody>(info);
    r.bt->setUserPointer(&r);
    const btTransform pose = poseOf(*r.object);
    r.bt->setWorldTransform(pose);
    r.bt->setInterpolationWorldTransform(pose);
    r.seenPose = r.object->poseVersion();
  } else {
    r.bt->setCollisionShape(r.shape.get());
    r.bt->setMassProps(mass, inertia);
    r.bt->updateInertiaTensor();
  }
  if (kind != BodyKind::Dynamic) {
    r.bt->setLinearVelocity(kZero);
    r.bt->setAngularVelocity(kZero);
  }
  // The kind may have changed since the last build, for example when a RigidBody came or went, so
  // the old kind's flags are cleared before the new ones are set.
  int flags = r.bt->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                            btCollisionObject::CF_HAS_FRICTION_ANCHOR);
  if (kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kind == BodyKind::Dynamic && settings_.frictionAnchors) flags |= btCollisionObject::CF_HAS_FRICTION_ANCHOR;
  r.bt->setCollisionFlags(flags);
  r.bt->setRestitution(settings_.restitution);
  r.bt->setSleepingThresholds(settings_.sleepLinearSpeed, settings_.sleepAngularSpeed);
  applyBodySettings(r);
  // Static volumes count as asleep, so that Bullet skips their pairs with sleepers.
  r.asleep = false;
  r.wasAwake = kind == BodyKind::Dynamic;
  r.bt->forceActivationState(kind == BodyKind::Static ? ISLAND_SLEEPING : awakeState(kind == BodyKind::Dynamic));
  r.bt->setDeactivationTime(0);
  addToWorld(r);
}

void PhysicsScene::applyBodySettings(BodyRecord& r) {
  const RigidBody* b = r.body;
  r.bt->setFriction(b && b->frictionOverride() ? *b->frictionOverride() : settings_.friction);
  if (r.kind() != BodyKind::Dynamic) return;
  r.bt->setLinearFactor(axisMask(b->positionFreeze_));
  r.bt->setAngularFactor(axisMask(b->rotationFreeze_));
  const int flags = r.bt->getFlags();
  if (b->useGravity()) {
    r.bt->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    r.bt->setGravity(toBt(settings_.gravity));
  } else {
    // addRigidBody() gives a dynamic body the world's gravity unless this flag is set. Since
    // build() adds the body after these settings, a zero gravity alone would be overwritten.
    r.bt->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    r.bt->setGravity(kZero);
  }
  // Frozen axes keep no speed.
  r.bt->setLinearVelocity(r.bt->getLinearVelocity() * r.bt->getLinearFactor());
  r.bt->setAngularVelocity(r.bt->getAngularVelocity() * r.bt->getAngularFactor());
}

void PhysicsScene::addToWorld(BodyRecord& r) {
  int group = 0, mask = 0;  // a body with every volume off meets nothing
  // Bullet pairs two bodies only if each one's mask contains the other's group. Static bodies
  // leave out their own group and so never pair with each other, while a kinematic and a static
  // body accept one another.
  if (!r.volumes.empty()) {
    switch (r.kind()) {
      case BodyKind::Static:
        group = btBroadphaseProxy::StaticFilter;
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
        break;
      case BodyKind::Kinematic:
        // Kinematic bodies meet static volumes too, so that their contacts count.
        group = btBroadphaseProxy::KinematicFilter;
        mask = btBroadphaseProxy::AllFilter;
        break;
      case BodyKind::Dynamic:
        group = btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter;
        break;
    }
  }
  world_->addRigidBody(r.bt.get(), group, mask);
  r.inWorld = true;
}

void PhysicsScene::removeFromWorld(BodyRecord& r) {
  if (!r.inWorld) return;
  // This has to come first: removing the body also drops the contact manifolds that show what
  // touches it.
  wakeTouching(r);
  world_->removeRigidBody(r.bt.get());
  r.inWorld = false;
}

void PhysicsScene::updateContactFriction(const BodyRecord& r) {
  // Anchored points keep the friction they were made with; renew it.
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getBody0() != r.bt.get() && m->getBody1() != r.bt.get()) continue;
    // The same rule Bullet uses for new points, a capped product: 0.5 and 0.8 give 0.4, while 5
    // and 4 give 20 and are held at 10.
    const float mu = std::min(m->getBody0()->getFriction() * m->getBody1()->getFriction(), kMaxCombinedFriction);
    for (int j = 0; j < m->getNumContacts(); ++j) m->getContactPoint(j).m_combinedFriction = mu;
  }
}

// ---- body state ----------------------------------------------------------------------

Vec3 PhysicsScene::velocity(const RigidBody& body) const {
  const BodyRecord* r = findRecord(body.object());
  if (!r || r->body != &body || !r->bt || r->kind() == BodyKind::Static) return {};
  return fromBt(r->bt->getLinearVelocity());
}

bool PhysicsScene::sleeping(const RigidBody& body) const {
  const BodyRecord* r = findRecord(body.object());
  // A dirty body counts as awake, because its rebuild will clear asleep.
  return r && r->body == &body && !r->dirty && r->asleep;
}

void PhysicsScene::wake(RigidBody& body) {
  BodyRecord* r = findRecord(body.object());
  if (!r || r->body != &body || !r->bt) return;
  requestWake(*r);
  processWakes();
}

// ---- the tick ------------------------------------------------------------------------

void PhysicsScene::syncFromObject(BodyRecord& r) {
  const unsigned long long version = r.object->poseVersion();
  if (version == r.seenPose) return;
  r.seenPose = version;
  // flush() has already run in this tick, so a new scale is built here at once. Without volumes
  // the scale changes nothing in the body.
  if (!r.volumes.empty() && r.object->lossyScale() != r.builtScale) build(r);
  const btTransform pose = poseOf(*r.object);
  switch (r.kind()) {
    case BodyKind::Kinematic:
      // Unlike the other kinds, the interpolation transform stays at the old pose, and Bullet
      // reads the speed from the difference. A move of 0.1 in a tick of 0.02 seconds gives a speed
      // of 5.
      r.sweeping = true;
      r.sweepTo = pose;
      break;
    case BodyKind::Static:
      wakeTouching(r);
      r.bt->setWorldTransform(pose);
      r.bt->setInterpolationWorldTransform(pose);
      // Bullet refreshes only active bodies here and static ones are marked sleeping, so without
      // this call the broadphase would keep looking for the volume at its old place.
      if (r.inWorld) world_->updateSingleAabb(r.bt.get());
      break;
    case BodyKind::Dynamic:
      // Carried there at rest: a block moved through its slot must not fling its
      // neighbours.
      restore(r);
      requestWake(r);
      wakeTouching(r);
      r.movedByCodeAt = r.age;
      r.bt->setWorldTransform(pose);
      r.bt->setInterpolationWorldTransform(pose);
      r.bt->setLinearVelocity(kZero);
      r.bt->setAngularVelocity(kZero);
      r.bt->setInterpolationLinearVelocity(kZero);
      r.bt->setInterpolationAngularVelocity(kZero);
      break;
  }
}

void PhysicsScene::applyRequests(BodyRecord& r) {
  RigidBody& b = *r.body;
  if (r.kind() != BodyKind::Dynamic) {
    b.pendingVelocity_.reset();
    b.pendingImpulse_ = {};
    return;
  }
  // The velocity replaces the current one and the impulse is added afterwards. With a velocity of
  // 2 and an impulse of 3 along the same free axis, a mass of 1.5 ends at 2 + 3 / 1.5 = 4.
  if (b.pendingVelocity_) {
    restore(r);
    requestWake(r);
    r.bt->setLinearVelocity(toBt(*b.pendingVelocity_) * r.bt->getLinearFactor());
    b.pendingVelocity_.reset();
  }
  if (b.pendingImpulse_ != Vec3::zero()) {
    // An impulse is scaled by the inverse mass, and a sleeper has mass 0 for Bullet, so the body
    // needs its mass back before the push.
    restore(r);
    requestWake(r);
    r.bt->applyCentralImpulse(toBt(b.pendingImpulse_));
    b.pendingImpulse_ = {};
  }
}

void PhysicsScene::writeBack(BodyRecord& r) {
  // A body that fell asleep in this step is written once more, for its resting pose; after that
  // the object is left alone until the body wakes.
  if (!r.asleep || r.wasAwake) {
    const btTransform& t = r.bt->getWorldTransform();
    r.object->setPosition(fromBt(t.getOrigin()));
    r.object->setRotation(fromBt(t.getRotation()));
    // Records the scene's own write. Otherwise the next syncFromObject() would take it for a move
    // by code and set the speed to zero.
    r.seenPose = r.object->poseVersion();
  }
  r.wasAwake = !r.asleep;
}

void PhysicsScene::step(float dt, std::vector<ContactEvent>& events) {
  dropDestroyed();
  flush();
  for (auto& r : records_) {
    if (r->gone) continue;
    // The pose goes first because a move by code clears the speed. A velocity or impulse asked for
    // in the same tick then survives the move.
    syncFromObject(*r);
    if (r->body) applyRequests(*r);
  }
  processWakes();

  gDeactivationTime = settings_.sleepAfter;  // Bullet keeps this one setting global
  // Bullet takes a kinematic body's speed from its move within the step.
  for (auto& r : records_)
    if (r->sweeping) r->bt->setWorldTransform(r->sweepTo);
  // With 0 substeps Bullet advances by exactly dt in one step, without splitting the time or
  // saving a remainder for later.
  world_->stepSimulation(dt, 0, dt);

  touching_.clear();
  began_.clear();
  ended_.clear();
  collectTouching(touching_);
  for (auto& r : records_) {
    if (r->gone) continue;
    if (r->kind() == BodyKind::Dynamic) {
      noteSleep(*r);
      writeBack(*r);
    }
    r->sweeping = false;
    r->age += dt;
  }

  // These ends come from volumes that left since the last step. What remains of each pair may have
  // lost its support, so it is asked to wake; an object that is gone has no record.
  for (const ContactEvent& e : pendingEnds_) {
    if (BodyRecord* a = findRecord(*e.a)) requestWake(*a, true);
    if (BodyRecord* b = findRecord(*e.b)) requestWake(*b, true);
  }
  events.insert(events.end(), pendingEnds_.begin(), pendingEnds_.end());
  pendingEnds_.clear();
  pendingEndsOf_.clear();
  // The tracker dropped the pairs of departed volumes earlier, so none of them is reported twice.
  // Listeners get ends before begins: first those queued by removals, then those found in this
  // step.
  tracker_.update(touching_, began_, ended_);
  for (ContactTracker::Pair p : ended_)
    for (std::uint32_t id : {ContactTracker::first(p), ContactTracker::second(p)})
      if (BodyRecord* r = ownerOf(id)) requestWake(*r, true);
  endPairs(ended_, events);
  for (ContactTracker::Pair p : began_) {
    for (std::uint32_t id : {ContactTracker::first(p), ContactTracker::second(p)})
      if (BodyRecord* r = ownerOf(id)) requestWake(*r);
    // Both ids were collected in this step and no volume has been unregistered since, so at()
    // finds them.
    events.push_back({byId_.at(ContactTracker::first(p)).object, byId_.at(ContactTracker::second(p)).object, true});
  }
  processWakes();
  compactRecords();
}

std::uint32_t PhysicsScene::volumeAt(const BodyRecord& r, int childIndex) const {
  if (r.volumes.empty()) return 0;
  // A plain shape has one volume, whatever index Bullet reports. In a compound of three, index 2
  // names volumes[2], while 3 or a negative index falls back to the first.
  if (!r.compound || childIndex < 0 || childIndex >= static_cast<int>(r.volumes.size())) return r.volumes[0]->id_;
  return r.volumes[static_cast<std::size_t>(childIndex)]->id_;
}

void PhysicsScene::collectTouching(std::vector<ContactTracker::Pair>& out) {
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    auto* a = static_cast<BodyRecord*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<BodyRecord*>(m->getBody1()->getUserPointer());
    if (!a || !b || a->volumes.empty() || b->volumes.empty()) continue;
    bool touching = false;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // A manifold alone is no touch, as box contacts start before the boxes meet. If
      // contactDistance were 0.01, a point 0.02 apart would be passed over and an overlap of -0.01
      // would count.
      if (pt.getDistance() > settings_.contactDistance) continue;
      touching = true;
      const std::uint32_t va = volumeAt(*a, pt.m_index0), vb = volumeAt(*b, pt.m_index1);
      if (va && vb) out.push_back(ContactTracker::pair(va, vb));
      if (!a->compound && !b->compound) break;  // one pair per manifold
    }
    // A sleeper that a moving body runs into wakes, and with it what lies on it.
    if (touching && a->asleep != b->asleep && movingFast(a->asleep ? *b : *a)) {
      BodyRecord& sleeper = a->asleep ? *a : *b;
      // The sleeper is only marked here, while the manifolds are being walked; processWakes() acts
      // on it later in step().
      sleeper.wakeWhatLiesOnIt = spreadWanted_ = true;
      requestWake(sleeper);
    }
  }
}

}  // namespace tp::physics_detail
