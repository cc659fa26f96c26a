#pragma once
// The pointer (the mouse's left button or, on a touch screen, the first touch) and the
// press, drag and release it delivers to the object under it.
//
// At a press the picker names the object under the pointer; its enabled behaviours get
// pointerPress(). Every later frame while the pointer stays down they get pointerDrag(),
// and at the release pointerRelease(), wherever the pointer is by then. An object that
// is destroyed meanwhile simply gets nothing more.
#include <functional>

#include "platform/engine/ref.h"
#include "platform/input/input_state.h"

namespace tp {

// The object whose volume is under a screen point (pixels, bottom-left origin), or null.
using Picker = std::function<SceneObject*(Vec2 screenPoint)>;

struct PointerState {
  bool down = false;      // held now
  bool pressed = false;   // went down this frame
  bool released = false;  // came up this frame
  Vec2 position;          // pixels, bottom-left origin; where it was last while down
  int fingerId = kMouseFingerId;  // the touch that is the pointer, or kMouseFingerId
};

class PointerDispatch {
 public:
  void setPicker(Picker picker) { picker_ = std::move(picker); }
  // Works out the pointer from this frame's input and delivers the events.
  void update(const InputState& input);
  const PointerState& state() const { return state_; }
  // The object that got the press, while the pointer is down.
  SceneObject* pressedObject() const { return target_.get(); }

 private:
  void press(Vec2 position, int fingerId);
  void release();
  static void deliver(SceneObject* object, void (Behaviour::*hook)());

  Picker picker_;
  PointerState state_;
  Ref<SceneObject> target_;
};

}  // namespace tp
