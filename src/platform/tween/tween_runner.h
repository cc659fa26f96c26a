#pragma once
// The behaviour that runs the value animations of its object on game time, measured
// from the moment each was started (so the first move comes in the next frame). An
// object has at most one animation per channel: a new one replaces the one before. The
// animations go with the object when it is destroyed; while it is inactive nothing is
// applied, and on its return they stand where game time has got to.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace tp {

enum class TweenChannel { Position, Rotation, Scale };

// Sets the animated value for eased progress 0..1 (1 exactly at the end).
using TweenApply = std::function<void(SceneObject&, float progress)>;

struct TweenState {
  TweenChannel channel;
  float duration;
  Ease curve;
  TweenApply apply;
  double startTime;  // game clock when it was started
  bool over = false;
};

class TweenRunner : public BehaviourOf<TweenRunner> {
 public:
  TweenRunner() = default;
  // A clone of an object runs none of the original's animations.
  TweenRunner(const TweenRunner& other) : BehaviourOf<TweenRunner>(other) {}

  // The runner of `object`, added when it has none.
  static TweenRunner& of(SceneObject& object);

  // A duration of 0 or less sets the end value at once. (Not named start, the
  // behaviour's hook, which it would hide.)
  TweenHandle animate(TweenChannel channel, float duration, Ease curve, TweenApply apply);
  void kill(TweenChannel channel);
  void killAll();
  int running() const { return static_cast<int>(tweens_.size()); }

  void frameTick() override;

 private:
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace tp
