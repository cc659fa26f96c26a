/*
 * Turns each touch into one pointer, in the same order; a cancelled touch sets neither the pressed
 * nor the released flag.
 */
#include "platform/ui/ui_pointer.h"

namespace tp {

std::vector<UiPointer> uiPointersFrom(const std::vector<Touch>& touches) {
  std::vector<UiPointer> out;
  out.reserve(touches.size());
  for (const Touch& t : touches)
    out.push_back({t.fingerId, t.position, t.down(), t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended});
  return out;
}

}  // namespace tp
