#pragma once
// Bullet's sequential-impulse solver, with more passes for a group of touching bodies
// that holds a young body: a freshly made stack starts without the contact forces that
// hold it up, and finds them only over many passes.
#include <btBulletDynamicsCommon.h>

namespace tp::physics_detail {

class SettlingSolver : public btSequentialImpulseConstraintSolver {
 public:
  SettlingSolver(int settlingIterations, float settlingTime)
      : settlingIterations_(settlingIterations), settlingTime_(settlingTime) {}

  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

 private:
  int settlingIterations_;
  float settlingTime_;
};

}  // namespace tp::physics_detail
