#pragma once
// Box-against-box contacts that start a little before the boxes meet. Bullet's own box
// test reports only overlapping boxes, so blocks laid exactly on each other (or a
// rounding step apart) touch, part and touch again, and a stack of them jitters and
// creeps. Here both boxes are grown by a margin for the test and the points are moved
// back onto the real faces, so a point may lie up to twice the margin apart: the solver
// lets the gap close within a step and stops it there. Used with the small-step solver
// (soft_step_solver.h), whose springs need every resting contact from the start.
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace tp::physics_detail {

class BoxContactAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  BoxContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                      const btCollisionObjectWrapper* b, btScalar margin);
  ~BoxContactAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* out) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
  }

  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(btScalar margin) : margin(margin) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override;
    btScalar margin;
  };

 private:
  btPersistentManifold* manifold_ = nullptr;
  btScalar margin_;
};

}  // namespace tp::physics_detail
