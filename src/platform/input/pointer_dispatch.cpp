/*
 * Follows one pointer from press to release and calls the matching hook on the object picked at
 * the press. update() runs once per frame after the input state is settled: it first ends a held
 * pointer, then looks for a new press, then sends a drag if neither edge applies.
 */
#include "platform/input/pointer_dispatch.h"

namespace tp {

void PointerDispatch::deliver(SceneObject* object, void (Behaviour::*hook)()) {
  if (!object) return;
  // Indexes, not iterators: a hook may add behaviours to its object.
  for (std::size_t i = 0; i < object->behaviours().size(); ++i) {
    Behaviour* b = object->behaviours()[i].get();
    if (b->isActiveAndEnabled()) (b->*hook)();
  }
}

void PointerDispatch::press(Vec2 position, int fingerId) {
  state_.down = state_.pressed = true;
  state_.position = position;
  state_.fingerId = fingerId;
  target_ = picker_ ? picker_(position) : nullptr;
  deliver(target_.get(), &Behaviour::pointerPress);
}

void PointerDispatch::release() {
  state_.down = false;
  state_.released = true;
  SceneObject* object = target_.get();
  // Cleared before the hooks run, so pressedObject() is already null inside pointerRelease().
  target_ = nullptr;
  deliver(object, &Behaviour::pointerRelease);
}

void PointerDispatch::update(const InputState& input) {
  state_.pressed = state_.released = false;
  if (state_.down) {
    if (state_.fingerId == kMouseFingerId) {
      state_.position = input.mousePosition();
      if (!input.mouseButton(0)) release();
    } else {
      const Touch* t = input.findTouch(state_.fingerId);
      if (t) state_.position = t->position;
      if (!t || !t->down()) release();
    }
  }
  // Not an else: one finger may lift in the frame in which another begins, and then released and
  // pressed are both set.
  if (!state_.down) {
    if (input.mouseButtonDown(0)) {
      press(input.mousePosition(), kMouseFingerId);
    } else {
      // A touch is the pointer when it begins with no other finger down before it.
      for (const Touch& t : input.touches()) {
        if (t.fingerId == kMouseFingerId || !t.down()) continue;
        if (t.phase == TouchPhase::Began) press(t.position, t.fingerId);
        // Only the first finger still down is looked at. If finger 1 is resting when finger 2
        // begins, there is no press.
        break;
      }
    }
  }
  if (state_.down && !state_.pressed) deliver(target_.get(), &Behaviour::pointerDrag);
}

}  // namespace tp
