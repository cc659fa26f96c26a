/*
 * Runs Bullet's box test on two enlarged copies of the boxes and corrects the points it reports,
 * so that contacts exist while the real boxes are still slightly apart. CreateFunc makes one
 * algorithm per box pair in the dispatcher's memory. The algorithm holds one manifold for its
 * lifetime, and processCollision() refills it through ShrinkBack.
 */
#include "platform/physics/box_contact.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

namespace tp::physics_detail {
namespace {

// Hands the grown boxes' points on as points of the real ones: each point lies on the
// second box, whose face is `margin` inside the grown one along the normal, and the
// real gap is the grown overlap less both margins.
class ShrinkBack : public btDiscreteCollisionDetectorInterface::Result {
 public:
  ShrinkBack(btDiscreteCollisionDetectorInterface::Result& out, btScalar margin) : out_(out), margin_(margin) {}
  void setShapeIdentifiersA(int part, int index) override { out_.setShapeIdentifiersA(part, index); }
  void setShapeIdentifiersB(int part, int index) override { out_.setShapeIdentifiersB(part, index); }
  void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override {
    // Bullet's depth is negative for an overlap. With a margin of 0.01 and a real gap of 0.005,
    // the grown boxes overlap by 0.015, and -0.015 + 2 * 0.01 gives back the gap of 0.005.
    out_.addContactPoint(normalOnB, pointOnB - normalOnB * margin_, depth + 2 * margin_);
  }

 private:
  btDiscreteCollisionDetectorInterface::Result& out_;
  btScalar margin_;
};

// The shape must be a btBoxShape, as the cast is unchecked; registering the algorithm for box
// pairs alone ensures it. The half extents are read with Bullet's collision margin included, so
// the copy grows from the box's outer size.
btBoxShape grown(const btCollisionObjectWrapper* w, btScalar margin) {
  const auto* box = static_cast<const btBoxShape*>(w->getCollisionShape());
  return btBoxShape(box->getHalfExtentsWithMargin() + btVector3(margin, margin, margin));
}

}  // namespace

BoxContactAlgorithm::BoxContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                         btScalar margin)
    : btActivatingCollisionAlgorithm(ci, a, b), margin_(margin) {
  // A pair the dispatcher filters out gets no manifold, and processCollision() then does nothing.
  if (m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject()))
    manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
}

BoxContactAlgorithm::~BoxContactAlgorithm() {
  if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void BoxContactAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                           const btDispatcherInfo& info, btManifoldResult* out) {
  if (!manifold_) return;
  // The result needs its manifold before the detector adds points to it.
  out->setPersistentManifold(manifold_);
  const btBoxShape boxA = grown(a, margin_);
  const btBoxShape boxB = grown(b, margin_);
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  // No distance limit is set here; the size of the grown boxes decides how early a contact starts.
  input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
  input.m_transformA = a->getWorldTransform();
  input.m_transformB = b->getWorldTransform();
  ShrinkBack shrink(*out, margin_);
  btBoxBoxDetector(&boxA, &boxB).getClosestPoints(input, shrink, info.m_debugDraw);
  // Updates the points kept from earlier steps to the bodies' current poses and drops those that
  // have drifted apart.
  out->refreshContactPoints();
}

btCollisionAlgorithm* BoxContactAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
  // The dispatcher frees this memory itself, so the object is built in place and not with plain
  // new.
  void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxContactAlgorithm));
  return new (memory) BoxContactAlgorithm(ci, a, b, margin);
}

}  // namespace tp::physics_detail
