/*
 * Raises the solver's iteration count for a whole group as soon as one of its bodies is younger
 * than settlingTime_, and otherwise passes the caller's settings through unchanged.
 */
#include "platform/physics/settling_solver.h"

#include "platform/physics/body_record.h"

namespace tp::physics_detail {

btScalar SettlingSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                    int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                    const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                    btDispatcher* dispatcher) {
  for (int i = 0; i < numBodies; ++i) {
    const auto* r = static_cast<const BodyRecord*>(bodies[i]->getUserPointer());
    // Bodies without a record don't count as young. The count is never lowered: with 50 settling
    // iterations, a caller's 10 becomes 50 but 60 stays.
    if (!r || r->age >= settlingTime_ || settlingIterations_ <= info.m_numIterations) continue;
    // Changed in a copy, so the raise ends with this group.
    btContactSolverInfo more = info;
    more.m_numIterations = settlingIterations_;
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                          numConstraints, more, debugDrawer, dispatcher);
  }
  return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                        numConstraints, info, debugDrawer, dispatcher);
}

}  // namespace tp::physics_detail
