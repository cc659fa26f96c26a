#pragma once
// A weak reference to a scene object or to a behaviour on one: it reads null once the
// object has been freed (at the end of the frame in which it was destroyed).
#include <memory>

#include "platform/engine/scene_object.h"

namespace tp {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  Ref& operator=(T* target) {
    reset(target);
    return *this;
  }
  T* get() const { return owner_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }

 private:
  void reset(T* target) {
    target_ = target;
    owner_.reset();
    if (!target) return;
    if constexpr (std::is_base_of_v<SceneObject, T>) {
      owner_ = target->weak_from_this();
    } else {
      owner_ = target->object().weak_from_this();
    }
  }
  std::weak_ptr<SceneObject> owner_;
  T* target_ = nullptr;
};

}  // namespace tp
