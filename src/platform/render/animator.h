#pragma once
// Named animation states on an object. A state is a procedural motion laid over the
// object's rest pose (its local transform when the animator starts): the games switch
// states by name ("Run", "Flying") and the animator blends briefly into the new one.
// Playing the state that is already on keeps its phase, so it may be called every frame.
#include <string>
#include <vector>

#include "platform/engine/world.h"

namespace tp {

enum class Motion {
  None,    // the rest pose
  Bob,     // up and down by `amount` units
  Hop,     // bounces up to `amount` units, squashing a little on landing
  Squash,  // squashes and stretches by the fraction `amount`
  Spin,    // turns about `axis`, `speed` turns per second
  Pulse,   // grows by the fraction `amount` and back
  Sway,    // rocks about `axis` by `amount` degrees
};

struct AnimationState {
  std::string name;
  Motion motion = Motion::None;
  float speed = 1.0f;   // cycles per second
  float amount = 0.1f;
  Vec3 axis = Vec3::up();
};

class Animator : public BehaviourOf<Animator> {
 public:
  std::vector<AnimationState> states;
  std::string initialState;     // empty: the first state
  float blendSeconds = 0.15f;

  Animator& addState(AnimationState state);
  // Switches to the named state; an unknown name is logged and changes nothing.
  void play(const std::string& state);
  void setState(const std::string& state) { play(state); }
  const std::string& currentState() const { return current_.name; }
  // Takes the object's local transform now as the pose the motions are laid over.
  void captureRestPose();

  void start() override;
  void afterFrameTick() override;

 private:
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  const AnimationState* find(const std::string& name) const;
  Pose poseOf(const AnimationState& state, float time) const;

  AnimationState current_;
  AnimationState previous_;
  float time_ = 0, previousTime_ = 0;
  float blend_ = 1;  // 0 just switched, 1 fully in the current state
  Pose rest_{};
  bool hasRest_ = false;
  bool atRest_ = false;  // the rest pose has been written and nothing moves
};

}  // namespace tp
