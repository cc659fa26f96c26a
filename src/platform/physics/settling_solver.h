#pragma once
// Bullet's sequential-impulse solver, with more passes for a group of touching bodies
// that holds a few young ones: a freshly made stack starts without the contact forces that
// hold it up, and finds them only over many passes.
#include <btBulletDynamicsCommon.h>

namespace tp::physics_detail {

// How many of a group's bodies are younger than `settlingTime`.
int youngBodies(btCollisionObject* const* bodies, int n, float settlingTime);

class SettlingSolver : public btSequentialImpulseConstraintSolver {
 public:
  SettlingSolver(int settlingIterations, float settlingTime, int settlingBodies)
      : settlingIterations_(settlingIterations), settlingTime_(settlingTime), settlingBodies_(settlingBodies) {}

  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

 private:
  int settlingIterations_;
  float settlingTime_;
  int settlingBodies_;
};

}  // namespace tp::physics_detail
