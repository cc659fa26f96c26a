#pragma once
// What the frame loop and the searches walk, kept up to date as objects and behaviours
// become active or inactive, so that a frame costs what is active rather than all that
// exists: the active objects, the active objects of each tag, the behaviours of each
// frame phase, and the enabled behaviours of each registry kind (renderers, cameras,
// canvases...). Every list keeps the order the objects were made.
//
// An object is listed while it is in the scene, active in the hierarchy and not being
// freed; by its tag only while it is not marked for destruction as well. A behaviour is
// listed under its kind while it is enabled on a listed object, under a phase once it
// has been created too, and for its start() until it has started.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/ordered_list.h"
#include "platform/engine/scene_object.h"

namespace tp {

enum class Phase { Start, Physics, Frame, AfterFrame, AppQuit, Count };

class Registries {
 public:
  // Bring the lists up to date with the current state of:
  void refresh(SceneObject& object);  // the object and its behaviours
  void refresh(Behaviour& behaviour);
  // the object and every descendant that is active on its own (the part of the tree
  // whose activity follows the root's)
  void refreshTree(SceneObject& root);
  // Before an object's tag changes.
  void leaveTag(SceneObject& object);
  // The registry of the object's tag (made when first asked for).
  OrderedList<SceneObject>& tagList(const SceneObject& object);

  template <class F>
  void walk(Phase phase, std::uint64_t cap, F&& fn) {
    phases_[static_cast<int>(phase)].walk(cap, fn);
  }
  const OrderedList<SceneObject>& active() const { return active_; }
  const OrderedList<SceneObject>* tagged(std::string_view tag) const;
  const OrderedList<Behaviour>* ofKind(int kind) const;

 private:
  void refresh(Behaviour& behaviour, bool objectListed);
  static bool listed(const SceneObject& object);
  static OrderKey keyOf(const SceneObject& object, std::uint32_t slot = 0);

  OrderedList<Behaviour> phases_[static_cast<int>(Phase::Count)];
  std::deque<OrderedList<Behaviour>> kinds_;  // by kind id; growing keeps the others in place
  OrderedList<SceneObject> active_;
  std::map<std::string, OrderedList<SceneObject>, std::less<>> tags_;
};

}  // namespace tp
