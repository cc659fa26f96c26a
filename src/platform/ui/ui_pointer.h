#pragma once
// One pointer (a finger, or the mouse as a finger) as the user-interface layer sees it
// in a frame. The input layer fills these; positions are window pixels with the origin
// at the bottom left. A pointer missing from a frame's list counts as cancelled.
#include <vector>

#include "platform/engine/math.h"
#include "platform/input/touch.h"

namespace tp {

struct UiPointer {
  int id = 0;
  Vec2 position;
  bool down = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
};

// The frame's touches as pointers: a touch that began is pressed, one that ended is
// released, and a cancelled one lets go without completing a press.
std::vector<UiPointer> uiPointersFrom(const std::vector<Touch>& touches);

}  // namespace tp
