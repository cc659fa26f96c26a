/*
 * Reaches the animation through a weak reference, so a handle may outlive it: kill() then does
 * nothing and active() is false.
 */
#include "platform/tween/tween_handle.h"

#include "platform/tween/tween_runner.h"

namespace tp {

void TweenHandle::kill() {
  if (auto s = state_.lock()) s->over = true;
}

bool TweenHandle::active() const {
  auto s = state_.lock();
  return s && !s->over;
}

}  // namespace tp
