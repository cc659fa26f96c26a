#pragma once
// The choice of games on a screen on its side: the title and the buttons stand in a column
// on the left and the pictures of both games on the right, so that neither covers the other.
#include <vector>

#include "platform/engine/world.h"

namespace tp {
class Camera;
}

class SplashChoiceLayout : public tp::BehaviourOf<SplashChoiceLayout> {
 public:
  std::vector<tp::SceneObject*> column;  // the title and the rows of buttons
  tp::Camera* camera = nullptr;

  void afterFrameTick() override;

 private:
  void lay();
  bool uprightKnown_ = false;
  tp::Vec3 upright_{};  // where the camera stands on an upright screen
  int laidWidth_ = 0, laidHeight_ = 0;  // the screen it was laid out for
};
