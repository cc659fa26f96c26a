#pragma once
// Scene objects: a name, a tag, an active flag, a transform in a parent/children
// hierarchy, and the behaviours attached to it. The World owns every object.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"

namespace tp {

class World;
template <class T>
class OrderedList;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  SceneObject(World& world, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);
  // Marked for destruction: tag and type searches skip it; it is freed at the end of
  // the frame.
  bool destroyPending() const { return destroyPending_; }
  bool persistent() const { return persistent_; }

  // Transform. Local values are relative to the parent; world values to the scene.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
  void setLocalScale(Vec3 s);
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  // Turns about `axis` through `point` by `degrees` (position and rotation both).
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  // Turns so that forward (+z) points at `target`.
  void lookAt(Vec3 target, Vec3 up = Vec3::up());
  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  // Grows whenever this object's or an ancestor's transform is set: lets a facility
  // (physics) tell that code moved the object since it last looked.
  unsigned long long poseVersion() const;

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  // keepWorldPose: keep the world position/rotation/scale instead of the local ones.
  void setParent(SceneObject* parent, bool keepWorldPose = true);
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // A direct child by name, or a path of names separated by '/'.
  SceneObject* findChild(std::string_view nameOrPath) const;
  bool isDescendantOf(const SceneObject& ancestor) const;

  // Behaviours.
  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto b = std::make_unique<T>(std::forward<Args>(args)...);
    b->phases_ = behaviour_detail::phasesOf<T>();
    b->kind_ = behaviour_detail::kindOf<T>();
    T& ref = *b;
    attach(std::move(b));
    return ref;
  }
  template <class T>
  T* get() const {
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first; inactive ones included.
  template <class T>
  T* getInChildren() const {
    if (T* t = get<T>()) return t;
    for (SceneObject* c : children_)
      if (T* t = c->getInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

 private:
  friend class Registries;
  friend class World;
  void attach(std::unique_ptr<Behaviour> b);
  void markPoseChanged();

  World* world_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool persistent_ = false;
  bool inScene_ = false;  // lifecycle calls are being delivered (false while a scene builds)
  bool freeing_ = false;
  bool listedActive_ = false;  // in the registry of active objects
  bool listedTag_ = false;     // in the registry of its tag
  // The registry of its tag, once looked up (clones take their original's).
  mutable OrderedList<SceneObject>* tagList_ = nullptr;
  std::uint64_t serial_ = 0;   // creation order within the World
  std::size_t index_ = 0;      // place in the World's object list
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::one();
  unsigned long long poseStamp_;  // the pose clock when this object's transform was last set
  // localToWorld() and its inverse as of the pose clock values they were worked out at
  // (0: never).
  mutable Mat4 worldCache_, inverseCache_;
  mutable unsigned long long worldCacheStamp_ = 0, inverseCacheStamp_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace tp
