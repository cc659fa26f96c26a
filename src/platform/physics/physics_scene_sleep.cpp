// Sleeping and waking. Bullet can only put a whole group of touching bodies to sleep,
// and a tower is one such group: a block pushed anywhere would keep all of it awake and
// in the solver. Here a group that Bullet lets sleep becomes a set of fixed supports
// (mass 0 for Bullet) instead, which splits it from the bodies that move later: only
// what a change reaches wakes. A sleeper bears no weight, so a body it lies on cannot
// tip while it sleeps; when a body loses a contact and its centre of mass is no longer
// over what it stands on, everything lying on it wakes too.
#include <algorithm>

#include "platform/physics/body_record.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/support_hull.h"

namespace tp::physics_detail {
namespace {

// A body stands firm while its centre of mass lies this far inside what it rests on.
constexpr float kFirmMargin = 0.02f;
// Code that moves a body frame by frame holds it up in between.
constexpr float kHeldFor = 0.1f;
// Contact normals within 60 degrees of up: one body lies on the other.
constexpr float kLyingCosine = 0.5f;

}  // namespace

int PhysicsScene::awakeState(bool dynamic) const {
  // Kinematic bodies never sleep; Bullet tells when a group of dynamic ones may.
  return dynamic && settings_.sleeping ? ACTIVE_TAG : DISABLE_DEACTIVATION;
}

void PhysicsScene::putToSleep(BodyRecord& r) {
  r.asleep = true;
  r.bt->setLinearVelocity(btVector3(0, 0, 0));
  r.bt->setAngularVelocity(btVector3(0, 0, 0));
  r.bt->setMassProps(0, btVector3(0, 0, 0));
  r.bt->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsScene::noteSleep(BodyRecord& r) {
  if (!r.asleep && r.bt->getActivationState() == ISLAND_SLEEPING) putToSleep(r);
}

void PhysicsScene::restore(BodyRecord& r) {
  // Also for a body Bullet has marked as ready to sleep: its group would sleep this step.
  r.bt->activate(true);
  if (!r.asleep) return;
  r.asleep = false;
  const float mass = r.dynamicMass();
  btVector3 inertia(0, 0, 0);
  r.shape->calculateLocalInertia(mass, inertia);
  r.bt->setMassProps(mass, inertia);
  r.bt->updateInertiaTensor();
  r.bt->forceActivationState(awakeState(true));
  r.bt->setDeactivationTime(0);
}

void PhysicsScene::requestWake(BodyRecord& r, bool lostContact) {
  if (r.kind() != BodyKind::Dynamic) return;
  toWake_.push_back(&r);
  if (lostContact && !standsFirm(r)) r.wakeWhatLiesOnIt = spreadWanted_ = true;
}

void PhysicsScene::wakeTouching(const BodyRecord& r) {
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* other = nullptr;
    if (m->getBody0() == r.bt.get()) other = m->getBody1();
    if (m->getBody1() == r.bt.get()) other = m->getBody0();
    if (auto* o = other ? static_cast<BodyRecord*>(other->getUserPointer()) : nullptr) requestWake(*o);
  }
}

void PhysicsScene::processWakes() {
  if (toWake_.empty()) return;
  if (spreadWanted_) findWhatLiesOnWhat();
  spreadWanted_ = false;
  ++wakeEpoch_;
  for (std::size_t i = 0; i < toWake_.size(); ++i) {  // grows as the wake spreads
    BodyRecord& r = *toWake_[i];
    if (r.gone) continue;  // left after the wake was asked for
    restore(r);
    const bool spread = r.wakeWhatLiesOnIt;
    r.wakeWhatLiesOnIt = false;
    if (!spread || r.wakeMark == wakeEpoch_) continue;
    r.wakeMark = wakeEpoch_;
    for (BodyRecord* above : r.lyingOn)
      if (above->wakeMark != wakeEpoch_ && above->kind() == BodyKind::Dynamic) {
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
    auto* a = static_cast<BodyRecord*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<BodyRecord*>(m->getBody1()->getUserPointer());
    if (!a || !b) continue;
    const float along = m->getContactPoint(0).m_normalWorldOnB.dot(up);  // from b towards a
    if (along > kLyingCosine) b->lyingOn.push_back(a);
    if (along < -kLyingCosine) a->lyingOn.push_back(b);
  }
}

bool PhysicsScene::standsFirm(const BodyRecord& r) const {
  if (settings_.gravity == Vec3::zero()) return true;
  // A body that code carries, or that gravity leaves alone, holds itself up.
  if (!r.body->useGravity() || r.age - r.movedByCodeAt < kHeldFor) return true;
  const btVector3 up = -toBt(settings_.gravity).safeNormalize();
  btVector3 u, v;
  btPlaneSpace1(up, u, v);
  // The points it rests on, seen from above.
  supportPoints_.clear();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const bool isBody0 = m->getBody0() == r.bt.get();
    if (!isBody0 && m->getBody1() != r.bt.get()) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > settings_.contactDistance) continue;
      // The normal points from body1 to body0: up into this body when it lies on the other.
      if (pt.m_normalWorldOnB.dot(up) * (isBody0 ? 1.0f : -1.0f) < kLyingCosine) continue;
      const btVector3 at = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
      supportPoints_.push_back({at.dot(u), at.dot(v)});
    }
  }
  const btVector3 c = r.bt->getCenterOfMassPosition();
  return insideHull(supportPoints_, {c.dot(u), c.dot(v)}, kFirmMargin);
}

bool PhysicsScene::movingFast(const BodyRecord& r) const {
  if (r.asleep || r.kind() == BodyKind::Static) return false;
  if (r.sweeping) return true;
  const float lin = settings_.sleepLinearSpeed, ang = settings_.sleepAngularSpeed;
  return r.bt->getLinearVelocity().length2() > lin * lin || r.bt->getAngularVelocity().length2() > ang * ang;
}

}  // namespace tp::physics_detail
