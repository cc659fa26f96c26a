#pragma once
// The choice of games at every screen shape: on a screen wider than tall the title and the
// buttons stand in a column on the left, and the camera frames both games' pictures in the
// room the interface leaves them (beside the column, or between the title and the buttons),
// so that neither covers the other.
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/bounds.h"
#include "platform/render/overlay.h"
#include "platform/render/screen.h"

namespace tp {
class Camera;
}

class SplashChoiceLayout : public tp::BehaviourOf<SplashChoiceLayout> {
 public:
  tp::SceneObject* title = nullptr;
  std::vector<tp::SceneObject*> rows;      // the rows of buttons under the title
  std::vector<tp::SceneObject*> pictures;  // what the pictures of the games are made of
  tp::Camera* camera = nullptr;

  void afterFrameTick() override;

 private:
  void lay();
  void placeColumn(bool beside);
  tp::Rect roomForPictures(bool beside) const;
  tp::Bounds picturesBounds() const;
  tp::Rect picturesRect() const;  // on the screen, from the camera as it stands
  bool poseKnown_ = false;
  tp::Vec3 lookAt_{};  // the point the scene's camera looks at
  float distance_ = 0;  // and how far from it it stands
  int laidWidth_ = 0, laidHeight_ = 0;
  tp::Screen::Insets laidInsets_{};
};
