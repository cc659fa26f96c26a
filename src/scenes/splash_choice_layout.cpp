#include "scenes/splash_choice_layout.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_rect.h"

namespace {
// Where the column's middle and the pictures' middle stand across a screen on its side.
constexpr float kColumnAt = 0.28f, kPicturesAt = 0.72f;
}  // namespace

void SplashChoiceLayout::afterFrameTick() {
  if (tp::Screen::width() != laidWidth_ || tp::Screen::height() != laidHeight_) lay();
}

void SplashChoiceLayout::lay() {
  laidWidth_ = tp::Screen::width();
  laidHeight_ = tp::Screen::height();
  const bool onItsSide = laidWidth_ > laidHeight_;
  for (tp::SceneObject* o : column)
    if (auto* rect = o ? o->get<tp::UiRect>() : nullptr) rect->anchorMin.x = rect->anchorMax.x = onItsSide ? kColumnAt : 0.5f;
  if (!camera) return;
  tp::SceneObject& rig = camera->object();
  if (!uprightKnown_) upright_ = rig.position();
  uprightKnown_ = true;
  rig.setPosition(upright_);
  if (!onItsSide) return;
  // The camera steps to its left until the pictures' middle is drawn at kPicturesAt of the width.
  const tp::Vec3 middle = camera->screenToWorldPoint(
      {0.5f * static_cast<float>(tp::Screen::width()), 0.5f * static_cast<float>(tp::Screen::height()), 20});
  const tp::Vec3 wanted = camera->screenToWorldPoint(
      {kPicturesAt * static_cast<float>(tp::Screen::width()), 0.5f * static_cast<float>(tp::Screen::height()), 20});
  rig.setPosition(upright_ - (wanted - middle));
}
