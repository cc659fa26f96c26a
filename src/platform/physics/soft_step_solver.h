#pragma once
// A contact solver in small steps, in place of Bullet's (the default settings ask for it).
// Bullet's sequential impulses, one pass per tick with 10 rounds, cannot hold a tall
// stack of blocks awake: weight reaches the lower floors only partly each tick, the
// overlap it leaves is pushed out as speed, and the stack bounces and creeps. Here each
// tick is cut into small steps on the contacts found once for the tick (each step moves
// the bodies and re-measures the gaps from that move), overlap is removed by a stiff,
// heavily damped spring, and a round without the spring after each step takes out the
// speed it left. The physics layer offers no joints, so a group is bodies and contacts.
//
// A spring holds weight only by sinking in, as much as the weight it holds, so a stack
// laid face on face would sink floor on floor and the tower's top by the square of its
// height. Each contact's spring is therefore set to hold, at no overlap, the share of
// the weight above it that the stack at rest gives it (soft_step_loads.cpp); the spring
// takes up only what differs from that.
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/soft_step_tuning.h"

namespace tp::physics_detail {

// What the solver keeps with a contact point from one tick to the next beyond Bullet's own
// impulses: the impulse its spring held at no overlap, and its part of its patch's twist.
// Bullet carries it with the point (its user field) and frees it when the point goes.
struct PointMemory {
  btScalar held = 0;
  btScalar twist = 0;
};

// The turn Bullet's integration gives an orientation for `w` over `dt`, as the solver
// turns bodies in its small steps.
btQuaternion turnOver(const btVector3& w, btScalar dt);
// Where a body must start a tick of `dt` at speeds `v` and `w` for Bullet's integration,
// which moves it once the solver returns, to end it at `end` turned to `endRotation`.
btTransform startOfTick(const btVector3& end, const btQuaternion& endRotation, const btVector3& v, const btVector3& w,
                        btScalar dt);

class SoftStepSolver : public btConstraintSolver {
 public:
  SoftStepSolver(const SoftStepTuning& tuning, const btVector3& gravity);

  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;
  void reset() override {}
  btConstraintSolverType getSolverType() const override { return BT_SEQUENTIAL_IMPULSE_SOLVER; }

  struct Body {
    btRigidBody* rigid = nullptr;  // null for a fixed or kinematic body
    btVector3 v, w;                // velocity in this tick
    btVector3 dx, dtheta;          // moved so far in this tick
    btVector3 invMass;             // per axis, zero where the axis is frozen
    btMatrix3x3 invInertia;        // world frame, frozen axes taken out
    btVector3 accel, angularAccel; // from forces (gravity)
    btQuaternion rotation;         // reached so far in this tick
    btScalar weight;               // along gravity; 0 for a body gravity leaves alone
  };
  // One direction of a contact, with what an impulse along it does to each body.
  struct Row {
    btVector3 dir, rAxDir, rBxDir, linA, linB, angA, angB;
    btScalar mass = 0, impulse = 0;  // impulse per small step
  };
  struct Contact {
    Row normal;    // points from b to a
    btScalar gap;  // at the start of the tick; negative when overlapping
    btScalar held; // the impulse per small step its spring holds at no overlap
    btManifoldPoint* point;
  };
  // The points of one manifold share their friction: two directions and a twist about
  // the normal, held at the points' centre, up to the friction of the points' sum.
  struct Patch {
    int a, b;
    std::size_t first, count;  // its points in contacts_
    Row t1, t2, twist;
    btScalar friction, radius;  // radius: the points' mean distance from the centre
    btScalar pressed;           // the sum of its points' normal impulses
  };

 private:
  int bodyIndex(const btCollisionObject* object);
  void gather(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds, int steps);
  void setUp(Row& row, const btVector3& dir, const btVector3& rA, const btVector3& rB, const Body& A, const Body& B);
  void setUpTwist(Row& row, const btVector3& normal, const Body& A, const Body& B);
  void estimateLoads(btScalar h);  // soft_step_loads.cpp
  void warmStart();
  void solve(btScalar h, bool useBias);
  void finish(btScalar dt, int steps);

  SoftStepTuning tuning_;
  std::vector<Body> bodies_;
  std::vector<Contact> contacts_;
  std::vector<Patch> patches_;
  std::vector<btCollisionObject*> tagged_;  // objects whose companion id names a Body
  btVector3 up_, across1_, across2_;          // against gravity, and two directions across it
  // Scratch of estimateLoads: the load on each body, its moment and height, the bodies
  // from the top down, the body lying on each point, and the points each body rests on.
  struct Support {
    int contact, lower;
    btScalar x, y;  // seen from above
  };
  std::vector<btScalar> load_, height_;
  std::vector<btVector3> loadMoment_;
  std::vector<int> fromTop_, upperOf_, supportStart_;
  std::vector<Support> supports_;
  // The soft spring's constants for the current small step.
  btScalar biasRate_ = 0, massScale_ = 1, impulseScale_ = 0;
};

}  // namespace tp::physics_detail
