#pragma once
// Shorthands on the current World's InputSystem, for behaviours. With no World or no
// InputSystem they read as no touches, no buttons and no keys.
#include <span>

#include "platform/input/input_system.h"

namespace tp::Input {

InputSystem* system();

int touchCount();
// Touches in the order their fingers went down; out of range: a cancelled touch.
const Touch& touch(int index);
std::span<const Touch> touches();

Vec2 mousePosition();
// 0 left, 1 right, 2 middle. mouseButton: held; Down / Up: went down / up this frame.
bool mouseButton(int button);
bool mouseButtonDown(int button);
bool mouseButtonUp(int button);
// The wheel's movement this frame; y > 0 away from the user.
Vec2 mouseScrollDelta();

// key: held; keyDown / keyUp: went down / up this frame.
bool key(Key k);
bool keyDown(Key k);
bool keyUp(Key k);

const PointerState& pointer();
bool isPointerOverUi(Vec2 screenPoint);
bool isOverUi(int fingerId);

}  // namespace tp::Input
