#include "tower/height_controller.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_rect.h"
#include "tower/cam_controller.h"

float heightController::powerFor(float offset, float height) {
  if (height <= 0) return 0;
  return std::clamp(1 - (offset + height / 2) / height, 0.0f, 1.0f);
}

void heightController::pointerPress() {
  mouseDown = true;
  grabOffset_ = 0;
  const auto* rect = object().get<tp::UiRect>();
  const auto* cue = cueTransform ? cueTransform->get<tp::UiRect>() : nullptr;
  if (!rect || !cue) return;
  const tp::Vec2 pointer = tp::Input::pointer().position;
  // Grabbed on the cue: it stays under the finger where it was taken, without a jump.
  if (cue->screenRect().contains(pointer))
    grabOffset_ = cue->anchoredPosition.y - rect->screenToLocal(pointer).y;
}

void heightController::showFraction(float fraction) {
  if (auto* cue = cueTransform ? cueTransform->get<tp::UiRect>() : nullptr)
    cue->anchoredPosition.y = myRect.h * (0.5f - std::clamp(fraction, 0.0f, 1.0f));
}

void heightController::afterFrameTick() {
  const auto* rect = object().get<tp::UiRect>();
  if (mouseDown || !rect || !rig) return;
  // Vertical swipes move the camera too: the cue shows where it is going.
  myRect = rect->localRect();
  showFraction(rig->percentHeight);
}

void heightController::frameTick() {
  const auto* rect = object().get<tp::UiRect>();
  if (!mouseDown || !rect) return;
  myRect = rect->localRect();
  const float h = myRect.h;
  const float yMin = myRect.y;
  // Both in the slider's own units, so the cue lands under the finger at any screen size.
  const float offset = rect->screenToLocal(tp::Input::pointer().position).y + grabOffset_;
  power = powerFor(offset, h);
  if (yMin < offset && offset < yMin + h) showFraction(power);
  if (rig) rig->percentHeight = power;
}
