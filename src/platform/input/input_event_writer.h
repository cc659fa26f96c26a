#pragma once
// The calls that make input events, shared by immediate injection and by scripts:
// `Self` says where an event goes through its push(const InputEvent&).
#include "platform/input/input_event.h"

namespace tp {

template <class Self>
class InputEventWriter {
 public:
  Self& touchBegin(int fingerId, Vec2 p) { return put(InputEvent::touch(InputEvent::Type::TouchBegin, fingerId, p)); }
  Self& touchMove(int fingerId, Vec2 p) { return put(InputEvent::touch(InputEvent::Type::TouchMove, fingerId, p)); }
  Self& touchEnd(int fingerId, Vec2 p) { return put(InputEvent::touch(InputEvent::Type::TouchEnd, fingerId, p)); }
  Self& touchCancel(int fingerId, Vec2 p) { return put(InputEvent::touch(InputEvent::Type::TouchCancel, fingerId, p)); }
  Self& mouseMove(Vec2 p) { return put(InputEvent::mouseMove(p)); }
  Self& mouseDown(int button = 0) { return put(InputEvent::mouseButton(true, button)); }
  Self& mouseUp(int button = 0) { return put(InputEvent::mouseButton(false, button)); }
  // Positive y scrolls away from the user (zooms in on the tower).
  Self& wheel(float y) { return put(InputEvent::wheel({0, y})); }
  Self& keyDown(Key k) { return put(InputEvent::keyEvent(true, k)); }
  Self& keyUp(Key k) { return put(InputEvent::keyEvent(false, k)); }

 protected:
  Self& put(const InputEvent& e) {
    Self& self = static_cast<Self&>(*this);
    self.push(e);
    return self;
  }
};

}  // namespace tp
