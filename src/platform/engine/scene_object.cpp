/*
 * Keeps an object's transform, hierarchy links and active state, and tells the World when its tag,
 * its activity or its behaviours change. Transform setters stamp the object from one growing
 * clock, and the matrix caches compare the highest stamp on the ancestor chain with the one they
 * were computed at, so moving a parent needs no visit to its children. World-space setters convert
 * into the parent's space and end in the local setters, which store and stamp.
 */
#include "platform/engine/scene_object.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace tp {

namespace {
// One clock for every transform set anywhere: the newest stamp on an object's chain of
// ancestors tells whether anything on it moved.
unsigned long long g_poseClock = 0;
}  // namespace

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), poseStamp_(++g_poseClock) {}

void SceneObject::markPoseChanged() { poseStamp_ = ++g_poseClock; }

SceneObject::~SceneObject() = default;

void SceneObject::setTag(std::string tag) {
  if (tag == tag_) return;
  // The World is told while tag_ still holds the old tag, and again once the new one is stored.
  // The cached list belongs to the old tag, so it is dropped before the second call.
  world_->tagChanging(*this);
  tag_ = std::move(tag);
  tagList_ = nullptr;
  world_->tagChanged(*this);
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Compared before and after the flag is set: under an inactive parent the result is false both
  // times, and the World is not called.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  bool isActive = activeInHierarchy();
  if (wasActive != isActive) world_->activeChanged(*this, isActive);
}

void SceneObject::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markPoseChanged();
}

void SceneObject::setLocalRotation(Quat q) {
  localRotation_ = q.normalized();
  markPoseChanged();
}

void SceneObject::setLocalScale(Vec3 s) {
  localScale_ = s;
  markPoseChanged();
}

Mat4 SceneObject::localToWorld() const {
  const unsigned long long stamp = poseVersion();
  // With a parent stamped 5 and this object 3 the version is 5; moving the parent raises it to 6
  // or more and the cached matrix is rebuilt.
  if (worldCacheStamp_ != stamp) {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    worldCache_ = parent_ ? parent_->localToWorld() * local : local;
    worldCacheStamp_ = stamp;
  }
  return worldCache_;
}

Mat4 SceneObject::worldToLocal() const {
  const unsigned long long stamp = poseVersion();
  if (inverseCacheStamp_ != stamp) {
    inverseCache_ = localToWorld().inverse();
    inverseCacheStamp_ = stamp;
  }
  return inverseCache_;
}

Vec3 SceneObject::position() const {
  return parent_ ? parent_->localToWorld().transformPoint(localPosition_) : localPosition_;
}

Quat SceneObject::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

// A per-axis product that takes no account of rotations between the levels.
Vec3 SceneObject::lossyScale() const {
  return parent_ ? scaleEach(parent_->lossyScale(), localScale_) : localScale_;
}

void SceneObject::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->worldToLocal().transformPoint(p) : p);
}

void SceneObject::setRotation(Quat q) {
  // The conjugate is the inverse only for a unit quaternion, so this relies on the normalizing in
  // setLocalRotation() and rotation().
  setLocalRotation(parent_ ? parent_->rotation().conjugate() * q : q);
}

void SceneObject::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat turn = Quat::angleAxis(degrees, axis);
  setPosition(point + turn * (position() - point));
  setRotation(turn * rotation());
}

void SceneObject::lookAt(Vec3 target, Vec3 up) {
  Vec3 dir = target - position();
  // Within about 1e-6 units of the target there is no usable direction, so the rotation stays as
  // it is.
  if (dir.lengthSquared() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, up));
}

unsigned long long SceneObject::poseVersion() const {
  unsigned long long v = 0;
  for (const SceneObject* o = this; o; o = o->parent_) v = o->poseStamp_ > v ? o->poseStamp_ : v;
  return v;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
  // A parent taken from this object's own subtree would close a loop, and the walks up parent_
  // would never end.
  if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
  bool wasActive = activeInHierarchy();
  // The world pose must be read before relinking, since it is worked out through the old parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    // World scale 2 under a parent scale of 4 gives local 0.5; on an axis where the parent's scale
    // is 0, the world value is stored unchanged.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    setLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  } else {
    // The local values stand, but the ancestors differ, so a new stamp is needed to make the
    // cached matrices stale.
    markPoseChanged();
  }
  bool isActive = activeInHierarchy();
  if (wasActive != isActive) world_->activeChanged(*this, isActive);
}

// Follows the first child that matches each name and does not go back to try a sibling of the same
// name. "a/b" takes a, then b below it; "a/" gives a, and an empty path gives null.
SceneObject* SceneObject::findChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (SceneObject* c : at->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void SceneObject::attach(std::unique_ptr<Behaviour> b) {
  b->owner_ = this;
  // The slot is the index the behaviour is about to take, so it must be read before the push; it
  // orders behaviours on one object in the registries.
  b->slot_ = static_cast<std::uint32_t>(behaviours_.size());
  Behaviour& ref = *b;
  behaviours_.push_back(std::move(b));
  world_->behaviourAttached(*this, ref);
}

}  // namespace tp
