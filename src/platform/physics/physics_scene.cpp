#include "platform/physics/physics_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>

#include "platform/engine/scene_object.h"
#include <BulletDynamics/ConstraintSolver/btNNCGConstraintSolver.h>
#include "platform/physics/bullet_math.h"
#include "platform/physics/collision_volume.h"
#include "platform/physics/rigid_body.h"

namespace tp::physics_detail {
namespace {

enum class Kind { Static, Kinematic, Dynamic };

constexpr float kMinMass = 1e-4f;
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;
constexpr float kMaxCombinedFriction = 10.0f;  // Bullet's own cap

Vec3 absEach(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// A body stands firm while its centre of mass lies this far inside what it rests on.
constexpr float kFirmMargin = 0.02f;
// Code that moves a body every frame holds it up in between.
constexpr float kHeldFor = 0.1f;

float cross2(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Whether `p` lies inside the convex hull of `points` by at least `margin`.
bool insideHull(std::vector<Vec2>& points, Vec2 p, float margin) {
  if (points.size() < 3) return false;
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {  // lower, then upper chain, counter-clockwise
    while (k >= 2 && cross2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  if (k < 4) return false;  // closed: first point repeated; fewer than 3 corners
  for (std::size_t i = 0; i + 1 < k; ++i) {
    const Vec2 a = hull[i], b = hull[i + 1];
    const float len = (b - a).length();
    if (len < 1e-6f) continue;
    if (cross2(a, b, p) / len < margin) return false;
  }
  return true;
}

btVector3 axisMask(unsigned char frozenBits) {
  return {(frozenBits & 1) ? 0.0f : 1.0f, (frozenBits & 2) ? 0.0f : 1.0f, (frozenBits & 4) ? 0.0f : 1.0f};
}

std::unique_ptr<btCollisionShape> shapeOf(const CollisionVolume& volume, Vec3 scale) {
  if (const auto* box = dynamic_cast<const BoxVolume*>(&volume)) {
    Vec3 he = absEach(scaleEach(box->size(), scale)) * 0.5f;
    he = {std::max(he.x, kMinExtent), std::max(he.y, kMinExtent), std::max(he.z, kMinExtent)};
    auto shape = std::make_unique<btBoxShape>(toBt(he));
    // A margin larger than a quarter of the thinnest side would round thin boxes off.
    shape->setMargin(std::min(kBoxMargin, 0.25f * std::min({he.x, he.y, he.z})));
    return shape;
  }
  const auto& sphere = static_cast<const SphereVolume&>(volume);
  const Vec3 s = absEach(scale);
  const float r = std::fabs(sphere.radius()) * std::max({s.x, s.y, s.z});
  return std::make_unique<btSphereShape>(std::max(r, kMinExtent));
}

// TUNING-HACK: more solver passes for groups with a young body.
class SettlingSolver : public btSequentialImpulseConstraintSolver {
 public:
  std::function<bool(const btCollisionObject*)> young;
  int settlingIterations = 20;
  btScalar solveGroup(btCollisionObject** bodies, int n, btPersistentManifold** m, int nm, btTypedConstraint** c,
                      int nc, const btContactSolverInfo& info, btIDebugDraw* dd, btDispatcher* d) override {
    for (int i = 0; i < n; ++i)
      if (young && young(bodies[i])) {
        btContactSolverInfo more = info;
        more.m_numIterations = std::max(settlingIterations, info.m_numIterations);
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, n, m, nm, c, nc, more, dd, d);
      }
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, n, m, nm, c, nc, info, dd, d);
  }
};

}  // namespace

struct PhysicsScene::Record {
  SceneObject* object = nullptr;
  RigidBody* body = nullptr;                // null: the volumes are static
  std::vector<CollisionVolume*> volumes;    // compound child i is volumes[i]
  std::vector<std::unique_ptr<btCollisionShape>> children;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> bt;
  bool compound = false;
  bool dirty = true;
  bool inWorld = false;
  bool wasAwake = false;
  // Sleeping bodies are held as fixed supports, apart from the bodies that move.
  bool asleep = false;
  bool movedByCode = false;  // this tick
  bool wakeWhatLiesOnIt = false;
  float age = 0;
  float movedByCodeAt = -1e30f;  // age then
  std::vector<Record*> lyingOn;  // found when a wake spreads upwards
  unsigned wakeMark = 0;
  unsigned long long seenPose = 0;
  Vec3 builtScale;
  // A kinematic body moved by code sweeps from `sweepFrom` to `sweepTo` over the tick.
  bool sweeping = false;
  btTransform sweepFrom, sweepTo;

  Kind kind() const {
    if (!body) return Kind::Static;
    return body->isKinematic() ? Kind::Kinematic : Kind::Dynamic;
  }
};

PhysicsScene::PhysicsScene(const PhysicsSettings& settings) : settings_(settings) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  if (std::getenv("TP_NNCG")) {
    solver_ = std::make_unique<btNNCGConstraintSolver>();
  } else {
    auto solver = std::make_unique<SettlingSolver>();
    const char* si = std::getenv("TP_SETTLE_ITERS");
    solver->settlingIterations = si ? std::atoi(si) : 0;
    const float settleAge = std::getenv("TP_SETTLE_AGE") ? std::strtof(std::getenv("TP_SETTLE_AGE"), nullptr) : 2.0f;
    if (si)
      solver->young = [settleAge](const btCollisionObject* o) {
        auto* r = static_cast<const Record*>(o->getUserPointer());
        return r && r->age < settleAge;
      };
    solver_ = std::move(solver);
  }
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(toBt(settings_.gravity));
  world_->setForceUpdateAllAabbs(false);  // static volumes are updated when code moves them
  btContactSolverInfo& info = world_->getSolverInfo();
  info.m_numIterations = std::max(1, settings_.solverIterations);
  info.m_erp2 = settings_.contactErrorReduction;
  info.m_minimumSolverBatchSize = 1;
  // TUNING-HACK
  auto envf = [](const char* n, float d) { const char* v = std::getenv(n); return v ? std::strtof(v, nullptr) : d; };
  info.m_warmstartingFactor = envf("TP_WARM", info.m_warmstartingFactor);
  info.m_splitImpulse = static_cast<int>(envf("TP_SPLIT", static_cast<float>(info.m_splitImpulse)));
  info.m_splitImpulsePenetrationThreshold = envf("TP_SPLIT_THRESH", info.m_splitImpulsePenetrationThreshold);
  info.m_solverMode |= static_cast<int>(envf("TP_MODE_ON", 0));
  info.m_solverMode &= ~static_cast<int>(envf("TP_MODE_OFF", 0));
  info.m_leastSquaresResidualThreshold = envf("TP_RESID", 0);
  info.m_sor = envf("TP_SOR", 1);
  info.m_frictionERP = envf("TP_FERP", info.m_frictionERP);
  info.m_linearSlop = envf("TP_SLOP", 0);
  gContactBreakingThreshold = envf("TP_BREAK", gContactBreakingThreshold);
  info.m_globalCfm = envf("TP_CFM", 0);
}

PhysicsScene::~PhysicsScene() {
  for (auto& r : records_) {
    if (r->inWorld) world_->removeRigidBody(r->bt.get());
    if (r->body) r->body->world_ = nullptr;
    for (CollisionVolume* v : r->volumes) v->world_ = nullptr;
  }
}

// ---- registration ------------------------------------------------------------------

PhysicsScene::Record& PhysicsScene::recordFor(SceneObject& object) {
  if (Record* r = findRecord(object)) return *r;
  auto r = std::make_unique<Record>();
  r->object = &object;
  Record& ref = *r;
  records_.push_back(std::move(r));
  byObject_[&object] = &ref;
  return ref;
}

PhysicsScene::Record* PhysicsScene::findRecord(const SceneObject& object) const {
  auto it = byObject_.find(&object);
  return it == byObject_.end() ? nullptr : it->second;
}

void PhysicsScene::addBody(RigidBody& body, PhysicsWorld& owner) {
  Record& r = recordFor(body.object());
  if (r.body) return;  // one body per object: a second RigidBody stays out
  body.world_ = &owner;
  r.body = &body;
  r.dirty = anyDirty_ = true;
}

void PhysicsScene::removeBody(RigidBody& body) {
  body.world_ = nullptr;
  Record* r = findRecord(body.object());
  if (!r || r->body != &body) return;
  body.pendingVelocity_.reset();
  body.pendingImpulse_ = {};
  r->body = nullptr;
  r->dirty = anyDirty_ = true;
  eraseIfEmpty(*r);
}

void PhysicsScene::addVolume(CollisionVolume& volume, PhysicsWorld& owner) {
  Record& r = recordFor(volume.object());
  volume.world_ = &owner;
  volume.id_ = nextId_++;
  r.volumes.push_back(&volume);
  volumes_.push_back(&volume);
  byId_[volume.id_] = {&volume, &volume.object()};
  r.dirty = anyDirty_ = true;
}

void PhysicsScene::removeVolume(CollisionVolume& volume) {
  volume.world_ = nullptr;
  Record* r = findRecord(volume.object());
  if (!r) return;
  auto it = std::find(r->volumes.begin(), r->volumes.end(), &volume);
  if (it == r->volumes.end()) return;
  r->volumes.erase(it);
  volumes_.erase(std::find(volumes_.begin(), volumes_.end(), &volume));
  ended_.clear();
  tracker_.removeVolume(volume.id_, ended_);
  endPairs(ended_, pendingEnds_);
  byId_.erase(volume.id_);
  r->dirty = anyDirty_ = true;
  eraseIfEmpty(*r);
}

void PhysicsScene::volumeChanged(CollisionVolume& volume) {
  if (Record* r = findRecord(volume.object())) r->dirty = anyDirty_ = true;
}

void PhysicsScene::bodyChanged(RigidBody& body, bool structural) {
  Record* r = findRecord(body.object());
  if (!r || r->body != &body) return;
  if (structural || r->dirty || !r->bt) {
    r->dirty = anyDirty_ = true;
    return;
  }
  applyBodySettings(*r);
  updateContactFriction(*r);
  requestWake(*r);
}

void PhysicsScene::eraseIfEmpty(Record& r) {
  if (r.body || !r.volumes.empty()) return;
  removeFromWorld(r);
  toWake_.erase(std::remove(toWake_.begin(), toWake_.end(), &r), toWake_.end());
  for (auto& other : records_)
    other->lyingOn.erase(std::remove(other->lyingOn.begin(), other->lyingOn.end(), &r), other->lyingOn.end());
  byObject_.erase(r.object);
  records_.erase(std::find_if(records_.begin(), records_.end(), [&r](const auto& p) { return p.get() == &r; }));
}

void PhysicsScene::forget(SceneObject& object, std::vector<ContactEvent>& ends) {
  if (Record* r = findRecord(object)) {
    // Normally gone already: the components leave when the object turns inactive.
    if (r->body) removeBody(*r->body);
    while (Record* left = findRecord(object)) removeVolume(*left->volumes.back());
  }
  auto involved = [&object](const ContactEvent& e) { return e.a == &object || e.b == &object; };
  std::copy_if(pendingEnds_.begin(), pendingEnds_.end(), std::back_inserter(ends), involved);
  pendingEnds_.erase(std::remove_if(pendingEnds_.begin(), pendingEnds_.end(), involved), pendingEnds_.end());
}

void PhysicsScene::endPairs(const std::vector<ContactTracker::Pair>& pairs, std::vector<ContactEvent>& out) const {
  for (ContactTracker::Pair p : pairs) {
    auto a = byId_.find(ContactTracker::first(p));
    auto b = byId_.find(ContactTracker::second(p));
    if (a != byId_.end() && b != byId_.end()) out.push_back({a->second.object, b->second.object, false});
  }
}

// ---- building Bullet bodies ----------------------------------------------------------

void PhysicsScene::flush() {
  if (!anyDirty_) return;
  anyDirty_ = false;
  for (auto& r : records_)
    if (r->dirty) build(*r);
}

void PhysicsScene::makeShape(Record& r, Vec3 scale) {
  r.children.clear();
  r.builtScale = scale;
  const bool offset = r.volumes.size() == 1 && r.volumes[0]->centre() != Vec3::zero();
  r.compound = r.volumes.size() > 1 || offset;
  if (!r.compound) {
    r.shape = shapeOf(*r.volumes[0], scale);
    return;
  }
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(r.volumes.size()));
  for (CollisionVolume* v : r.volumes) {
    r.children.push_back(shapeOf(*v, scale));
    btTransform at(btQuaternion::getIdentity(), toBt(scaleEach(v->centre(), scale)));
    compound->addChildShape(at, r.children.back().get());
  }
  r.shape = std::move(compound);
}

void PhysicsScene::build(Record& r) {
  r.dirty = false;
  removeFromWorld(r);
  std::unique_ptr<btCollisionShape> oldShape = std::move(r.shape);
  std::vector<std::unique_ptr<btCollisionShape>> oldChildren = std::move(r.children);
  if (!r.volumes.empty()) {
    makeShape(r, r.object->lossyScale());
  } else {
    // A body whose volumes are all off keeps its last shape for its inertia.
    r.shape = oldShape ? std::move(oldShape) : std::make_unique<btSphereShape>(0.5f);
    r.children = std::move(oldChildren);
  }
  const Kind kind = r.kind();
  const float mass = kind == Kind::Dynamic ? std::max(r.body->mass(), kMinMass) : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (kind == Kind::Dynamic) r.shape->calculateLocalInertia(mass, inertia);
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
  if (kind != Kind::Dynamic) {
    r.bt->setLinearVelocity(btVector3(0, 0, 0));
    r.bt->setAngularVelocity(btVector3(0, 0, 0));
  }
  int flags = r.bt->getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_HAS_FRICTION_ANCHOR);
  if (kind == Kind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (kind == Kind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kind == Kind::Dynamic && settings_.frictionAnchors) flags |= btCollisionObject::CF_HAS_FRICTION_ANCHOR;
  r.bt->setCollisionFlags(flags);
  r.bt->setRestitution(settings_.restitution);
  r.bt->setDamping(settings_.linearDamping, settings_.angularDamping);
  r.bt->setSleepingThresholds(settings_.sleepLinearSpeed, settings_.sleepAngularSpeed);
  applyBodySettings(r);
  // Static volumes count as asleep, so that Bullet skips their pairs with sleepers.
  r.asleep = false;
  r.bt->forceActivationState(kind == Kind::Static ? ISLAND_SLEEPING : awakeState(static_cast<int>(kind)));
  r.bt->setDeactivationTime(0);
  r.wasAwake = kind == Kind::Dynamic;
  addToWorld(r);
}

void PhysicsScene::applyBodySettings(Record& r) {
  const RigidBody* b = r.body;
  r.bt->setFriction(b && b->frictionOverride() ? *b->frictionOverride() : settings_.friction);
  if (r.kind() != Kind::Dynamic) return;
  r.bt->setLinearFactor(axisMask(b->positionFreeze_));
  r.bt->setAngularFactor(axisMask(b->rotationFreeze_));
  int flags = r.bt->getFlags();
  if (b->useGravity()) {
    r.bt->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    r.bt->setGravity(toBt(settings_.gravity));
  } else {
    r.bt->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    r.bt->setGravity(btVector3(0, 0, 0));
  }
  // Frozen axes keep no speed.
  r.bt->setLinearVelocity(r.bt->getLinearVelocity() * r.bt->getLinearFactor());
  r.bt->setAngularVelocity(r.bt->getAngularVelocity() * r.bt->getAngularFactor());
}

void PhysicsScene::addToWorld(Record& r) {
  int group = 0, mask = 0;  // a body with every volume off meets nothing
  if (!r.volumes.empty()) {
    switch (r.kind()) {
      case Kind::Static:
        group = btBroadphaseProxy::StaticFilter;
        mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
        break;
      case Kind::Kinematic:
        // Kinematic bodies meet static volumes too, so that their contacts count.
        group = btBroadphaseProxy::KinematicFilter;
        mask = btBroadphaseProxy::AllFilter;
        break;
      case Kind::Dynamic:
        group = btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter;
        break;
    }
  }
  world_->addRigidBody(r.bt.get(), group, mask);
  r.inWorld = true;
}

void PhysicsScene::removeFromWorld(Record& r) {
  if (!r.inWorld) return;
  wakeTouching(r);
  world_->removeRigidBody(r.bt.get());
  r.inWorld = false;
}

void PhysicsScene::wakeTouching(const Record& r) {
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* other = nullptr;
    if (m->getBody0() == r.bt.get()) other = m->getBody1();
    if (m->getBody1() == r.bt.get()) other = m->getBody0();
    if (auto* o = other ? static_cast<Record*>(other->getUserPointer()) : nullptr) requestWake(*o);
  }
}

static int gDebugCause = 0;  // TUNING-HACK
float gPressMax = 0;
void PhysicsScene::requestWake(Record& r, bool withWhatLiesOnIt) {
  if (std::getenv("TP_WAKEDBG") && r.asleep) std::printf("wake %s cause=%d cascade=%d\n", r.object->name().c_str(), gDebugCause, withWhatLiesOnIt);
  if (r.kind() != Kind::Dynamic) return;
  r.bt->setDeactivationTime(0);
  toWake_.push_back(&r);
  if (std::getenv("TP_NOCASCADE")) withWhatLiesOnIt = false;
  r.wakeWhatLiesOnIt = r.wakeWhatLiesOnIt || withWhatLiesOnIt;
  cascadeWanted_ = cascadeWanted_ || withWhatLiesOnIt;
}

void PhysicsScene::processWakes() {
  if (toWake_.empty()) return;
  if (cascadeWanted_) findWhatLiesOnWhat();
  cascadeWanted_ = false;
  ++wakeEpoch_;
  for (std::size_t i = 0; i < toWake_.size(); ++i) {  // grows as it goes
    Record& r = *toWake_[i];
    restore(r);
    const bool spread = r.wakeWhatLiesOnIt;
    r.wakeWhatLiesOnIt = false;
    if (!spread || r.wakeMark == wakeEpoch_) continue;
    r.wakeMark = wakeEpoch_;
    for (Record* above : r.lyingOn)
      if (above->wakeMark != wakeEpoch_ && above->kind() == Kind::Dynamic) {
        above->wakeWhatLiesOnIt = true;
        toWake_.push_back(above);
      }
  }
  toWake_.clear();
}

void PhysicsScene::findWhatLiesOnWhat() {
  for (auto& r : records_) r->lyingOn.clear();
  const btVector3 up = -toBt(settings_.gravity).safeNormalize();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    auto* a = static_cast<Record*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<Record*>(m->getBody1()->getUserPointer());
    if (!a || !b) continue;
    const float along = m->getContactPoint(0).m_normalWorldOnB.dot(up);  // from b towards a
    if (along > 0.5f) b->lyingOn.push_back(a);
    if (along < -0.5f) a->lyingOn.push_back(b);
  }
}

int PhysicsScene::awakeState(int kind) const {
  // Kinematic bodies never sleep; Bullet tells when a group of touching bodies may.
  return kind == static_cast<int>(Kind::Dynamic) && settings_.sleeping ? ACTIVE_TAG : DISABLE_DEACTIVATION;
}

void PhysicsScene::restore(Record& r) {
  r.bt->setDeactivationTime(0);
  if (!r.asleep) return;
  r.asleep = false;
  btVector3 inertia(0, 0, 0);
  const float mass = std::max(r.body->mass(), kMinMass);
  r.shape->calculateLocalInertia(mass, inertia);
  r.bt->setMassProps(mass, inertia);
  r.bt->updateInertiaTensor();
  r.bt->forceActivationState(awakeState(static_cast<int>(Kind::Dynamic)));
}

void PhysicsScene::putToSleep(Record& r) {
  r.asleep = true;
  r.bt->setLinearVelocity(btVector3(0, 0, 0));
  r.bt->setAngularVelocity(btVector3(0, 0, 0));
  r.bt->setMassProps(0, btVector3(0, 0, 0));  // a fixed support for the bodies that move
  r.bt->forceActivationState(ISLAND_SLEEPING);
}

bool PhysicsScene::movingFast(const Record& r) const {
  if (r.asleep || r.kind() == Kind::Static) return false;
  if (r.sweeping || r.movedByCode) return true;
  return r.bt->getLinearVelocity().length2() > settings_.sleepLinearSpeed * settings_.sleepLinearSpeed ||
         r.bt->getAngularVelocity().length2() > settings_.sleepAngularSpeed * settings_.sleepAngularSpeed;
}

void PhysicsScene::updateSleep(Record& r) {
  // Bullet puts a group of touching bodies to sleep when all of them have been slow for
  // long enough; such bodies become fixed supports, which splits the group from the
  // bodies that move later.
  if (!r.asleep && r.bt->getActivationState() == ISLAND_SLEEPING) putToSleep(r);
}

void PhysicsScene::updateContactFriction(const Record& r) {
  // Anchored points keep the friction they were made with; renew it.
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getBody0() != r.bt.get() && m->getBody1() != r.bt.get()) continue;
    const float mu = std::min(m->getBody0()->getFriction() * m->getBody1()->getFriction(), kMaxCombinedFriction);
    for (int j = 0; j < m->getNumContacts(); ++j) m->getContactPoint(j).m_combinedFriction = mu;
  }
}

// ---- body state ----------------------------------------------------------------------

Vec3 PhysicsScene::velocity(const RigidBody& body) const {
  const Record* r = findRecord(body.object());
  if (!r || r->body != &body || !r->bt || r->kind() == Kind::Static) return {};
  return fromBt(r->bt->getLinearVelocity());
}

bool PhysicsScene::sleeping(const RigidBody& body) const {
  const Record* r = findRecord(body.object());
  return r && r->body == &body && !r->dirty && r->asleep;
}

void PhysicsScene::wake(RigidBody& body) {
  Record* r = findRecord(body.object());
  if (!r || r->body != &body || !r->bt) return;
  requestWake(*r);
  processWakes();
}

// ---- the tick ------------------------------------------------------------------------

void PhysicsScene::syncFromObject(Record& r) {
  const unsigned long long version = r.object->poseVersion();
  if (version == r.seenPose) return;
  r.seenPose = version;
  if (!r.volumes.empty() && r.object->lossyScale() != r.builtScale) build(r);
  const btTransform pose = poseOf(*r.object);
  switch (r.kind()) {
    case Kind::Kinematic:
      r.sweeping = true;
      r.sweepFrom = r.bt->getWorldTransform();
      r.sweepTo = pose;
      break;
    case Kind::Static:
      wakeTouching(r);
      r.bt->setWorldTransform(pose);
      r.bt->setInterpolationWorldTransform(pose);
      if (r.inWorld) world_->updateSingleAabb(r.bt.get());
      break;
    case Kind::Dynamic:
      // Carried at rest: a block moved through its slot must not fling its neighbours.
      restore(r);
      requestWake(r);
      wakeTouching(r);
      r.movedByCode = true;
      r.movedByCodeAt = r.age;
      r.bt->setWorldTransform(pose);
      r.bt->setInterpolationWorldTransform(pose);
      r.bt->setLinearVelocity(btVector3(0, 0, 0));
      r.bt->setAngularVelocity(btVector3(0, 0, 0));
      r.bt->setInterpolationLinearVelocity(btVector3(0, 0, 0));
      r.bt->setInterpolationAngularVelocity(btVector3(0, 0, 0));
      break;
  }
}

void PhysicsScene::applyRequests(Record& r) {
  RigidBody& b = *r.body;
  if (r.kind() != Kind::Dynamic) {
    b.pendingVelocity_.reset();
    b.pendingImpulse_ = {};
    return;
  }
  if (b.pendingVelocity_) {
    restore(r);
    requestWake(r);
    r.bt->setLinearVelocity(toBt(*b.pendingVelocity_) * r.bt->getLinearFactor());
    b.pendingVelocity_.reset();
  }
  if (b.pendingImpulse_ != Vec3::zero()) {
    restore(r);
    requestWake(r);
    r.bt->applyCentralImpulse(toBt(b.pendingImpulse_));
    b.pendingImpulse_ = {};
  }
}

void PhysicsScene::writeBack(Record& r) {
  const bool awake = !r.asleep;
  if (awake || r.wasAwake) {
    const btTransform& t = r.bt->getWorldTransform();
    r.object->setPosition(fromBt(t.getOrigin()));
    r.object->setRotation(fromBt(t.getRotation()));
    r.seenPose = r.object->poseVersion();
  }
  r.wasAwake = awake;
}

void PhysicsScene::step(float dt, std::vector<ContactEvent>& events) {
  flush();
  gDebugCause = 5;
  for (auto& r : records_) {
    syncFromObject(*r);
    if (r->body) applyRequests(*r);
  }
  processWakes();
  gDeactivationTime = settings_.sleepAfter;
  const int substeps = std::max(1, settings_.substeps);
  const float h = dt / static_cast<float>(substeps);
  for (int s = 1; s <= substeps; ++s) {
    const float t = static_cast<float>(s) / static_cast<float>(substeps);
    for (auto& r : records_) {
      if (!r->sweeping) continue;
      btTransform at;
      at.setOrigin(r->sweepFrom.getOrigin().lerp(r->sweepTo.getOrigin(), t));
      at.setRotation(r->sweepFrom.getRotation().slerp(r->sweepTo.getRotation(), t));
      r->bt->setWorldTransform(at);
    }
    world_->stepSimulation(h, 0, h);
  }

  if (std::getenv("TP_PRESSDBG")) { if (gPressMax > 0) std::printf("press %.3f\n", gPressMax); gPressMax = 0; }
  touching_.clear();
  began_.clear();
  ended_.clear();
  collectTouching(touching_);
  for (auto& r : records_) {
    if (r->kind() != Kind::Dynamic) continue;
    updateSleep(*r);
    writeBack(*r);
  }
  for (auto& r : records_) {
    r->sweeping = r->movedByCode = false;
    r->age += dt;
  }

  // A contact that begins or ends may change what holds a body up: both wake.
  gDebugCause = 1;
  for (const ContactEvent& e : pendingEnds_) {
    if (Record* a = findRecord(*e.a)) requestWake(*a, !standsFirm(*a));
    if (Record* b = findRecord(*e.b)) requestWake(*b, !standsFirm(*b));
  }
  events.insert(events.end(), pendingEnds_.begin(), pendingEnds_.end());
  pendingEnds_.clear();
  tracker_.update(touching_, began_, ended_);
  gDebugCause = 2;
  for (ContactTracker::Pair p : ended_) {
    wakeVolumeOwner(ContactTracker::first(p), true);
    wakeVolumeOwner(ContactTracker::second(p), true);
  }
  endPairs(ended_, events);
  gDebugCause = 3;
  for (ContactTracker::Pair p : began_) {
    wakeVolumeOwner(ContactTracker::first(p), false);
    wakeVolumeOwner(ContactTracker::second(p), false);
    const VolumeEntry& a = byId_.at(ContactTracker::first(p));
    const VolumeEntry& b = byId_.at(ContactTracker::second(p));
    if (std::getenv("TP_WAKEDBG")) std::printf("begin %.3f,%.3f,%.3f - %.3f,%.3f,%.3f\n", a.object->position().x, a.object->position().y, a.object->position().z, b.object->position().x, b.object->position().y, b.object->position().z);
    events.push_back({a.object, b.object, true});
  }
  processWakes();
}

void PhysicsScene::wakeVolumeOwner(std::uint32_t volumeId, bool lostContact) {
  auto it = byId_.find(volumeId);
  if (it == byId_.end()) return;
  if (Record* r = findRecord(*it->second.object)) requestWake(*r, lostContact && !standsFirm(*r));
}

bool PhysicsScene::standsFirm(const Record& r) const {
  if (r.kind() != Kind::Dynamic) return true;
  // A body that code carries, or that gravity leaves alone, holds itself up.
  if (!r.body->useGravity() || r.age - r.movedByCodeAt < kHeldFor) return true;
  const btVector3 up = -toBt(settings_.gravity).safeNormalize();
  btVector3 u, v;
  btPlaneSpace1(up, u, v);
  // The points it rests on, seen from above.
  std::vector<Vec2>& points = supportScratch_;
  points.clear();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const bool isA = m->getBody0() == r.bt.get();
    if (!isA && m->getBody1() != r.bt.get()) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > settings_.contactDistance) continue;
      // The normal points from body1 to body0: up into this body when it lies on the other.
      if (pt.m_normalWorldOnB.dot(up) * (isA ? 1.0f : -1.0f) < 0.5f) continue;
      const btVector3 at = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
      points.push_back({at.dot(u), at.dot(v)});
    }
  }
  const btVector3 c = r.bt->getCenterOfMassPosition();
  return insideHull(points, {c.dot(u), c.dot(v)}, kFirmMargin);
}

std::uint32_t PhysicsScene::volumeAt(const Record& r, int childIndex) const {
  if (r.volumes.empty()) return 0;
  if (!r.compound || childIndex < 0 || childIndex >= static_cast<int>(r.volumes.size())) return r.volumes[0]->id_;
  return r.volumes[static_cast<std::size_t>(childIndex)]->id_;
}

void PhysicsScene::collectTouching(std::vector<ContactTracker::Pair>& out) {
  const float reach = settings_.contactDistance;
  const int n = dispatcher_->getNumManifolds();
  if (std::getenv("TP_COUNT")) {
    int pts = 0, pos = 0, act = 0;
    for (int i = 0; i < n; ++i) { auto* m = dispatcher_->getManifoldByIndexInternal(i); pts += m->getNumContacts(); for (int j = 0; j < m->getNumContacts(); ++j) pos += m->getContactPoint(j).getDistance() > 0; if (m->getBody0()->isActive() || m->getBody1()->isActive()) ++act; }
    std::printf("manifolds=%d active=%d points=%d positive=%d\n", n, act, pts, pos);
  }
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    auto* a = static_cast<Record*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<Record*>(m->getBody1()->getUserPointer());
    if (!a || !b || a->volumes.empty() || b->volumes.empty()) continue;
    bool touching = false;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > reach) continue;
      touching = true;
      const std::uint32_t va = volumeAt(*a, pt.m_index0), vb = volumeAt(*b, pt.m_index1);
      if (va && vb) out.push_back(ContactTracker::pair(va, vb));
      if (!a->compound && !b->compound) break;  // one pair per manifold
    }
    if (std::getenv("TP_PRESSDBG") && touching && a->asleep != b->asleep && a->kind() == Kind::Dynamic && b->kind() == Kind::Dynamic) {
      Record& sl = a->asleep ? *a : *b;
      const btVector3 up(0, 1, 0);
      const float sign = m->getBody0() == sl.bt.get() ? 1.0f : -1.0f;
      float push = 0;
      for (int j = 0; j < m->getNumContacts(); ++j) push += m->getContactPoint(j).getAppliedImpulse();
      const float dir = (m->getContactPoint(0).m_normalWorldOnB * sign).dot(up);
      if (dir > 0.5f) gPressMax = std::max(gPressMax, push / (9.81f * 0.02f / settings_.substeps));
    }
    if (!touching || a->asleep == b->asleep) continue;
    Record& sleeper = a->asleep ? *a : *b;
    gDebugCause = 4;
    if (movingFast(a->asleep ? *b : *a)) requestWake(sleeper, true);
  }
}

}  // namespace tp::physics_detail
