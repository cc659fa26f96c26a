/*
 * Moves an object's animations by the time elapsed on the game clock since each began, not by
 * adding up steps. Replacing or killing a channel only marks its state as over; the frame tick
 * skips marked states and erases them at its end.
 */
#include "platform/tween/tween_runner.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace tp {

TweenRunner& TweenRunner::of(SceneObject& object) {
  if (TweenRunner* r = object.get<TweenRunner>()) return *r;
  return object.add<TweenRunner>();
}

TweenHandle TweenRunner::animate(TweenChannel channel, float duration, Ease curve, TweenApply apply) {
  kill(channel);
  // The end value is set here because frameTick divides by the duration; nothing is stored, so the
  // handle returned is empty.
  if (duration <= 0) {
    apply(object(), 1.0f);
    return {};
  }
  auto state = std::make_shared<TweenState>(
      TweenState{channel, duration, curve, std::move(apply), object().world().timeExact()});
  tweens_.push_back(state);
  return TweenHandle(state);
}

void TweenRunner::kill(TweenChannel channel) {
  for (auto& t : tweens_)
    if (t->channel == channel) t->over = true;
}

void TweenRunner::killAll() {
  for (auto& t : tweens_) t->over = true;
  tweens_.clear();
}

void TweenRunner::frameTick() {
  // Slack for the sum of float frame times: 30 frames of 1/60 s are half a second.
  constexpr double kSlack = 1e-6;
  const double now = world().timeExact();
  for (auto& t : tweens_) {
    const double elapsed = now - t->startTime;
    if (t->over || elapsed <= 0) continue;
    const bool done = elapsed + kSlack >= t->duration;
    t->apply(object(), done ? 1.0f : ease(t->curve, static_cast<float>(elapsed / t->duration)));
    if (done) t->over = true;
  }
  std::erase_if(tweens_, [](const auto& t) { return t->over; });
}

}  // namespace tp
