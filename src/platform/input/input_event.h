#pragma once
// One raw input event, already in the game's terms (pixels with the origin at the
// bottom left). Events from the window and scripted events take the same path.
#include "platform/engine/math.h"
#include "platform/input/key.h"

namespace tp {

struct InputEvent {
  enum class Type { TouchBegin, TouchMove, TouchEnd, TouchCancel, MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp };
  Type type = Type::MouseMove;
  int id = 0;      // finger id for touches; button for the mouse (0 left, 1 right, 2 middle)
  Vec2 position;   // touches and mouse moves; the wheel's x and y for Wheel
  Key key = Key::Unknown;

  static InputEvent touch(Type t, int fingerId, Vec2 p) { return {t, fingerId, p, Key::Unknown}; }
  static InputEvent mouseMove(Vec2 p) { return {Type::MouseMove, 0, p, Key::Unknown}; }
  static InputEvent mouseButton(bool down, int button) {
    return {down ? Type::MouseDown : Type::MouseUp, button, {}, Key::Unknown};
  }
  static InputEvent wheel(Vec2 delta) { return {Type::Wheel, 0, delta, Key::Unknown}; }
  static InputEvent keyEvent(bool down, Key k) { return {down ? Type::KeyDown : Type::KeyUp, 0, {}, k}; }
};

}  // namespace tp
