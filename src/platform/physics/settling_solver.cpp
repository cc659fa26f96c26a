#include "platform/physics/settling_solver.h"

#include "platform/physics/body_record.h"

namespace tp::physics_detail {

int youngBodies(btCollisionObject* const* bodies, int n, float settlingTime) {
  int young = 0;
  for (int i = 0; i < n; ++i) {
    const auto* r = static_cast<const BodyRecord*>(bodies[i]->getUserPointer());
    if (r && r->age < settlingTime) ++young;
  }
  return young;
}

btScalar SettlingSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                    int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                    const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                    btDispatcher* dispatcher) {
  if (settlingIterations_ > info.m_numIterations && youngBodies(bodies, numBodies, settlingTime_) >= settlingBodies_) {
    btContactSolverInfo more = info;
    more.m_numIterations = settlingIterations_;
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                          numConstraints, more, debugDrawer, dispatcher);
  }
  return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                        numConstraints, info, debugDrawer, dispatcher);
}

}  // namespace tp::physics_detail
