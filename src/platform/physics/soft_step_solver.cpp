#include "platform/physics/soft_step_solver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/body_record.h"

namespace tp::physics_detail {
namespace {

btMatrix3x3 frozenOut(const btMatrix3x3& m, const btVector3& keep) {
  btMatrix3x3 out;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = m[i][j] * keep[i] * keep[j];
  return out;
}

// Bullet frees a point's memory through this one global hook when it drops the point.
bool forgetPoint(void* memory) {
  delete static_cast<PointMemory*>(memory);
  return true;
}

const PointMemory kNothingKept;

const PointMemory& keptBy(const btManifoldPoint& pt) {
  return pt.m_userPersistentData ? *static_cast<const PointMemory*>(pt.m_userPersistentData) : kNothingKept;
}

PointMemory& keepWith(btManifoldPoint& pt) {
  if (!pt.m_userPersistentData) pt.m_userPersistentData = new PointMemory;
  return *static_cast<PointMemory*>(pt.m_userPersistentData);
}

bool young(btCollisionObject* const* bodies, int n, float settlingTime) {
  for (int i = 0; i < n; ++i) {
    const auto* r = static_cast<const BodyRecord*>(bodies[i]->getUserPointer());
    if (r && r->age < settlingTime) return true;
  }
  return false;
}

}  // namespace

// Bullet's exponential map with its cap on one step's turn, written out: through
// btTransformUtil it costs a matrix each way per body and small step.
// tests/physics/solver_motion_test.cpp holds it to what Bullet's integration does.
btQuaternion turnOver(const btVector3& w, btScalar dt) {
  btScalar angle = w.length();
  if (angle * dt > ANGULAR_MOTION_THRESHOLD) angle = ANGULAR_MOTION_THRESHOLD / dt;
  const btVector3 axis = angle < btScalar(0.001)
                             ? w * (btScalar(0.5) * dt - (dt * dt * dt) * btScalar(0.020833333333) * angle * angle)
                             : w * (std::sin(btScalar(0.5) * angle * dt) / angle);
  return {axis.x(), axis.y(), axis.z(), std::cos(angle * dt * btScalar(0.5))};
}

btTransform startOfTick(const btVector3& end, const btQuaternion& endRotation, const btVector3& v, const btVector3& w,
                        btScalar dt) {
  btTransform from;
  from.setOrigin(end - v * dt);
  from.setRotation((turnOver(w, dt).inverse() * endRotation).normalized());
  return from;
}

SoftStepSolver::SoftStepSolver(const SoftStepTuning& tuning, const btVector3& gravity) : tuning_(tuning) {
  gContactDestroyedCallback = forgetPoint;
  up_ = gravity.fuzzyZero() ? btVector3(0, 0, 0) : -gravity.normalized();
  btPlaneSpace1(up_.fuzzyZero() ? btVector3(0, 1, 0) : up_, across1_, across2_);
}

int SoftStepSolver::bodyIndex(const btCollisionObject* object) {
  auto* o = const_cast<btCollisionObject*>(object);
  if (o->getCompanionId() >= 0) return o->getCompanionId();
  Body b;
  b.v = b.w = b.dx = b.dtheta = b.invMass = b.accel = b.angularAccel = btVector3(0, 0, 0);
  b.invInertia.setValue(0, 0, 0, 0, 0, 0, 0, 0, 0);
  b.weight = 0;
  btRigidBody* rigid = btRigidBody::upcast(o);
  if (rigid) {
    b.v = rigid->getLinearVelocity();
    b.w = rigid->getAngularVelocity();
    if (!rigid->isStaticOrKinematicObject() && rigid->getInvMass() > 0) {
      b.rigid = rigid;
      b.invMass = rigid->getLinearFactor() * rigid->getInvMass();
      b.invInertia = frozenOut(rigid->getInvInertiaTensorWorld(), rigid->getAngularFactor());
      b.accel = rigid->getTotalForce() * rigid->getInvMass();
      b.angularAccel = rigid->getInvInertiaTensorWorld() * rigid->getTotalTorque() * rigid->getAngularFactor();
      b.rotation = rigid->getWorldTransform().getRotation();
      b.weight = std::max(-rigid->getGravity().dot(up_), btScalar(0)) / rigid->getInvMass();
    }
  }
  o->setCompanionId(static_cast<int>(bodies_.size()));
  tagged_.push_back(o);
  bodies_.push_back(b);
  return o->getCompanionId();
}

void SoftStepSolver::gather(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                            int numManifolds, int steps) {
  bodies_.clear();
  contacts_.clear();
  patches_.clear();
  tagged_.clear();
  for (int i = 0; i < numBodies; ++i) bodyIndex(bodies[i]);
  // Bullet keeps a tick's impulses on the points; a small step carries its share.
  const btScalar share = btScalar(1) / static_cast<btScalar>(steps);
  for (int m = 0; m < numManifolds; ++m) {
    btPersistentManifold* manifold = manifolds[m];
    const btCollisionObject* objA = manifold->getBody0();
    const btCollisionObject* objB = manifold->getBody1();
    if (!objA->hasContactResponse() || !objB->hasContactResponse()) continue;
    Patch patch;
    patch.a = bodyIndex(objA);
    patch.b = bodyIndex(objB);
    patch.first = contacts_.size();
    const Body& A = bodies_[static_cast<std::size_t>(patch.a)];
    const Body& B = bodies_[static_cast<std::size_t>(patch.b)];
    const btVector3 comA = objA->getWorldTransform().getOrigin(), comB = objB->getWorldTransform().getOrigin();
    btVector3 centre(0, 0, 0), normal(0, 0, 0);
    btScalar friction = 0, t1Impulse = 0, t2Impulse = 0, twistImpulse = 0;
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      btManifoldPoint& pt = manifold->getContactPoint(p);
      if (pt.getDistance() > manifold->getContactProcessingThreshold()) continue;
      Contact c;
      c.point = &pt;
      c.gap = pt.getDistance();
      c.held = 0;
      setUp(c.normal, pt.m_normalWorldOnB, pt.getPositionWorldOnA() - comA, pt.getPositionWorldOnB() - comB, A, B);
      // What it carried beyond the weight estimated for it; that weight is added anew
      // once estimated for this tick (soft_step_loads.cpp).
      c.normal.impulse = (pt.m_appliedImpulse - keptBy(pt).held) * share;
      contacts_.push_back(c);
      centre += pt.getPositionWorldOnB();
      normal += pt.m_normalWorldOnB;
      friction = std::max(friction, pt.m_combinedFriction);
      t1Impulse += pt.m_appliedImpulseLateral1;
      t2Impulse += pt.m_appliedImpulseLateral2;
      twistImpulse += keptBy(pt).twist;
    }
    patch.count = contacts_.size() - patch.first;
    if (patch.count == 0) continue;
    centre /= static_cast<btScalar>(patch.count);
    normal.normalize();
    btVector3 t1, t2;
    btPlaneSpace1(normal, t1, t2);
    setUp(patch.t1, t1, centre - comA, centre - comB, A, B);
    setUp(patch.t2, t2, centre - comA, centre - comB, A, B);
    setUpTwist(patch.twist, normal, A, B);
    patch.friction = friction;
    patch.radius = 0;
    for (std::size_t i = patch.first; i < contacts_.size(); ++i)
      patch.radius += (contacts_[i].point->getPositionWorldOnB() - centre).length();
    patch.radius /= static_cast<btScalar>(patch.count);
    // Kept spread over the points, which Bullet may drop or reorder.
    if (contacts_[patch.first].point->m_lateralFrictionDir1.dot(t1) > btScalar(0.99)) {
      patch.t1.impulse = t1Impulse * share;
      patch.t2.impulse = t2Impulse * share;
      patch.twist.impulse = twistImpulse * share;
    }
    patches_.push_back(patch);
  }
}

void SoftStepSolver::setUp(Row& row, const btVector3& dir, const btVector3& rA, const btVector3& rB, const Body& A,
                           const Body& B) {
  row.dir = dir;
  row.rAxDir = rA.cross(dir);
  row.rBxDir = rB.cross(dir);
  row.linA = A.invMass * dir;
  row.linB = B.invMass * dir;
  row.angA = A.invInertia * row.rAxDir;
  row.angB = B.invInertia * row.rBxDir;
  const btScalar k = dir.dot(row.linA) + dir.dot(row.linB) + row.rAxDir.dot(row.angA) + row.rBxDir.dot(row.angB);
  row.mass = k > 0 ? 1 / k : 0;
}

void SoftStepSolver::setUpTwist(Row& row, const btVector3& normal, const Body& A, const Body& B) {
  // A turn about the normal only: no linear part.
  row.dir = btVector3(0, 0, 0);
  row.rAxDir = row.rBxDir = normal;
  row.linA = row.linB = btVector3(0, 0, 0);
  row.angA = A.invInertia * normal;
  row.angB = B.invInertia * normal;
  const btScalar k = normal.dot(row.angA) + normal.dot(row.angB);
  row.mass = k > 0 ? 1 / k : 0;
}

namespace {

// An impulse along a row, and the relative speed along it: the solver's inner loop.
inline void pushApart(SoftStepSolver::Body& A, SoftStepSolver::Body& B, const SoftStepSolver::Row& row, btScalar impulse) {
  A.v += row.linA * impulse;
  A.w += row.angA * impulse;
  B.v -= row.linB * impulse;
  B.w -= row.angB * impulse;
}

inline btScalar speedAlong(const SoftStepSolver::Body& A, const SoftStepSolver::Body& B, const SoftStepSolver::Row& row) {
  return row.dir.dot(A.v - B.v) + row.rAxDir.dot(A.w) - row.rBxDir.dot(B.w);
}

// The same for the twist, which has no linear part.
inline void turnApart(SoftStepSolver::Body& A, SoftStepSolver::Body& B, const SoftStepSolver::Row& row, btScalar impulse) {
  A.w += row.angA * impulse;
  B.w -= row.angB * impulse;
}

inline btScalar turnSpeed(const SoftStepSolver::Body& A, const SoftStepSolver::Body& B, const SoftStepSolver::Row& row) {
  return row.rAxDir.dot(A.w - B.w);
}

// Friction along a row up to `most` either way.
template <void (*Apply)(SoftStepSolver::Body&, SoftStepSolver::Body&, const SoftStepSolver::Row&, btScalar),
          btScalar (*Speed)(const SoftStepSolver::Body&, const SoftStepSolver::Body&, const SoftStepSolver::Row&)>
inline void rub(SoftStepSolver::Body& A, SoftStepSolver::Body& B, SoftStepSolver::Row& row, btScalar most) {
  const btScalar wanted = std::clamp(row.impulse - row.mass * Speed(A, B, row), -most, most);
  Apply(A, B, row, wanted - row.impulse);
  row.impulse = wanted;
}

// Friction kept within `most` either way.
template <void (*Apply)(SoftStepSolver::Body&, SoftStepSolver::Body&, const SoftStepSolver::Row&, btScalar)>
inline void holdWithin(SoftStepSolver::Body& A, SoftStepSolver::Body& B, SoftStepSolver::Row& row, btScalar most) {
  if (std::abs(row.impulse) <= most) return;
  const btScalar kept = std::clamp(row.impulse, -most, most);
  Apply(A, B, row, kept - row.impulse);
  row.impulse = kept;
}

}  // namespace

void SoftStepSolver::warmStart() {
  for (const Patch& p : patches_) {
    Body& A = bodies_[static_cast<std::size_t>(p.a)];
    Body& B = bodies_[static_cast<std::size_t>(p.b)];
    pushApart(A, B, p.t1, p.t1.impulse);
    pushApart(A, B, p.t2, p.t2.impulse);
    turnApart(A, B, p.twist, p.twist.impulse);
    for (std::size_t i = p.first; i < p.first + p.count; ++i) pushApart(A, B, contacts_[i].normal, contacts_[i].normal.impulse);
  }
}

void SoftStepSolver::solve(btScalar h, bool useBias) {
  for (Patch& p : patches_) {
    Body& A = bodies_[static_cast<std::size_t>(p.a)];
    Body& B = bodies_[static_cast<std::size_t>(p.b)];
    // Friction first: holding the gap matters more, so it has the last word.
    const btScalar limit = p.friction * p.pressed;
    rub<pushApart, speedAlong>(A, B, p.t1, limit);
    rub<pushApart, speedAlong>(A, B, p.t2, limit);
    rub<turnApart, turnSpeed>(A, B, p.twist, limit * p.radius);
    btScalar pressed = 0;

    for (std::size_t i = p.first; i < p.first + p.count; ++i) {
      Contact& c = contacts_[i];
      const btScalar gap =
          c.gap + c.normal.dir.dot(A.dx - B.dx) + c.normal.rAxDir.dot(A.dtheta) - c.normal.rBxDir.dot(B.dtheta);
      btScalar bias = 0, massScale = 1, impulseScale = 0;
      if (gap > 0) {
        bias = gap / h;  // still apart: let the gap close within this step, no more
      } else if (useBias) {
        bias = std::max(biasRate_ * gap, -btScalar(tuning_.pushOutSpeed));
        massScale = massScale_;
        impulseScale = impulseScale_;
      }
      const btScalar change =
          -c.normal.mass * massScale * (speedAlong(A, B, c.normal) + bias) - impulseScale * c.normal.impulse;
      const btScalar total = std::max(c.normal.impulse + change, btScalar(0));
      pushApart(A, B, c.normal, total - c.normal.impulse);
      c.normal.impulse = total;
      pressed += total;
    }
    p.pressed = pressed;
    // The spring's push-out raised the limit above; a round without it lowers the
    // pressure again, and friction may not keep what the push lent it (a rocking,
    // sliding box would brake too hard).
    if (useBias) continue;
    const btScalar after = p.friction * pressed;
    holdWithin<pushApart>(A, B, p.t1, after);
    holdWithin<pushApart>(A, B, p.t2, after);
    holdWithin<turnApart>(A, B, p.twist, after * p.radius);
  }
}

void SoftStepSolver::finish(btScalar dt, int steps) {
  const btScalar n = static_cast<btScalar>(steps);
  for (const Contact& c : contacts_) {
    c.point->m_appliedImpulse = c.normal.impulse * n;
    keepWith(*c.point).held = c.held * n;
  }
  for (const Patch& p : patches_) {
    const btScalar each = n / static_cast<btScalar>(p.count);
    for (std::size_t i = p.first; i < p.first + p.count; ++i) {
      btManifoldPoint& pt = *contacts_[i].point;
      pt.m_appliedImpulseLateral1 = p.t1.impulse * each;
      pt.m_appliedImpulseLateral2 = p.t2.impulse * each;
      keepWith(pt).twist = p.twist.impulse * each;
      pt.m_lateralFrictionDir1 = p.t1.dir;
      pt.m_lateralFrictionDir2 = p.t2.dir;
    }
  }
  for (Body& b : bodies_) {
    if (!b.rigid) continue;
    // Bullet moves each body by its speed over the tick once this returns: start it
    // where that move ends at the pose the small steps reached.
    b.rigid->setWorldTransform(startOfTick(b.rigid->getWorldTransform().getOrigin() + b.dx, b.rotation, b.v, b.w, dt));
    b.rigid->setLinearVelocity(b.v);
    b.rigid->setAngularVelocity(b.w);
  }
}

btScalar SoftStepSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                    int numManifolds, btTypedConstraint** /*constraints*/, int /*numConstraints*/,
                                    const btContactSolverInfo& info, btIDebugDraw* /*debugDrawer*/,
                                    btDispatcher* /*dispatcher*/) {
  const bool settling = young(bodies, numBodies, tuning_.settlingTime);
  const int steps = std::max(1, settling ? tuning_.settlingSubsteps : tuning_.substeps);
  const btScalar hertz = settling ? tuning_.settlingHertz : tuning_.contactHertz;
  const btScalar dt = info.m_timeStep;
  const btScalar h = dt / static_cast<btScalar>(steps);
  gather(bodies, numBodies, manifolds, numManifolds, steps);
  estimateLoads(h);
  // A contact met this tick starts with the weight it will carry, and one whose load
  // went (a body above taken away) does not push with it.
  for (Patch& p : patches_) {
    p.pressed = 0;
    for (std::size_t i = p.first; i < p.first + p.count; ++i) {
      Contact& c = contacts_[i];
      c.normal.impulse = std::max(c.normal.impulse + c.held, btScalar(0));
      p.pressed += c.normal.impulse;
    }
  }

  // A stiff spring, heavily damped, tuned to the small step.
  const btScalar omega = btScalar(2 * SIMD_PI) * std::min(hertz, btScalar(0.25) / h);
  const btScalar a1 = 2 * tuning_.dampingRatio + h * omega;
  const btScalar a2 = h * omega * a1;
  const btScalar a3 = 1 / (1 + a2);
  biasRate_ = omega / a1;
  massScale_ = a2 * a3;
  impulseScale_ = a3;
  // The spring's rest point moves out by what it sinks under its share of the weight, so
  // that the contact holds that share at no overlap and pushes nothing once apart.
  for (Contact& c : contacts_)
    if (c.normal.mass > 0) c.gap -= c.held / (c.normal.mass * h * omega * omega);

  for (int s = 0; s < steps; ++s) {
    for (Body& b : bodies_) {
      if (!b.rigid) continue;
      b.v += b.accel * h;
      b.w += b.angularAccel * h;
    }
    warmStart();
    // A young stack finds the forces that hold it up in rounds without the spring
    // first, so that it does not drop into its springs before they take the weight.
    for (int k = 0; settling && k < tuning_.settlingRelaxRounds; ++k) solve(h, false);
    solve(h, true);
    for (Body& b : bodies_) {
      b.dx += b.v * h;
      b.dtheta += b.w * h;
      if (b.rigid) b.rotation = (turnOver(b.w, h) * b.rotation).normalized();
    }
    solve(h, false);
  }
  finish(dt, steps);
  for (btCollisionObject* o : tagged_) o->setCompanionId(-1);
  return 0;
}

}  // namespace tp::physics_detail
