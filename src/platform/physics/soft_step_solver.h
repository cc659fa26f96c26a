#pragma once
// A contact solver in small steps, in place of Bullet's when the settings ask for it.
// Bullet's sequential impulses, one pass per tick with 10 rounds, cannot hold a tall
// stack of blocks awake: weight reaches the lower floors only partly each tick, the
// overlap it leaves is pushed out as speed, and the stack bounces and creeps. Here each
// tick is cut into small steps on the contacts found once for the tick (each step moves
// the bodies and re-measures the gaps from that move), overlap is removed by a stiff,
// heavily damped spring, and a round without the spring after each step takes out the
// speed it left. Groups with joints go to Bullet's own solver.
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/soft_step_tuning.h"

namespace tp::physics_detail {

class SoftStepSolver : public btSequentialImpulseConstraintSolver {
 public:
  explicit SoftStepSolver(const SoftStepTuning& tuning) : tuning_(tuning) {}

  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

  struct Body {
    btRigidBody* rigid = nullptr;  // null for a fixed or kinematic body
    btVector3 v, w;                // velocity in this tick
    btVector3 dx, dtheta;          // moved so far in this tick
    btVector3 invMass;             // per axis, zero where the axis is frozen
    btMatrix3x3 invInertia;        // world frame, frozen axes taken out
    btVector3 accel, angularAccel; // from forces (gravity)
    btQuaternion rotation;         // reached so far in this tick
  };
  // One direction of a contact, with what an impulse along it does to each body.
  struct Row {
    btVector3 dir, rAxDir, rBxDir, linA, linB, angA, angB;
    btScalar mass = 0, impulse = 0;  // impulse per small step
  };
  struct Contact {
    Row normal;    // points from b to a
    btScalar gap;  // at the start of the tick; negative when overlapping
    btManifoldPoint* point;
  };
  // The points of one manifold share their friction: two directions and a twist about
  // the normal, held at the points' centre, up to the friction of the points' sum.
  struct Patch {
    int a, b;
    std::size_t first, count;  // its points in contacts_
    Row t1, t2, twist;
    btScalar friction, radius;  // radius: the points' mean distance from the centre
  };

 private:
  int bodyIndex(const btCollisionObject* object);
  void gather(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds, int steps);
  void setUp(Row& row, const btVector3& dir, const btVector3& rA, const btVector3& rB, const Body& A, const Body& B);
  void setUpTwist(Row& row, const btVector3& normal, const Body& A, const Body& B);
  void warmStart();
  void solve(btScalar h, bool useBias);
  void finish(btScalar dt, int steps);

  SoftStepTuning tuning_;
  std::vector<Body> bodies_;
  std::vector<Contact> contacts_;
  std::vector<Patch> patches_;
  std::vector<btCollisionObject*> tagged_;  // objects whose companion id names a Body
  // The soft spring's constants for the current small step.
  btScalar biasRate_ = 0, massScale_ = 1, impulseScale_ = 0;
};

}  // namespace tp::physics_detail
