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

void heightController::frameTick() {
  if (!mouseDown) return;
  const auto* rect = object().get<tp::UiRect>();
  if (!rect) return;
  myRect = rect->localRect();
  const float h = myRect.h;
  const float yMin = myRect.y;
  // Both in the slider's own units, so the cue lands under the finger at any screen size.
  const float offset = rect->screenToLocal(tp::Input::pointer().position).y;
  power = powerFor(offset, h);
  if (yMin < offset && offset < yMin + h && cueTransform)
    if (auto* cue = cueTransform->get<tp::UiRect>()) cue->anchoredPosition.y = h * (0.5f - power);
  if (tp::Camera* camera = tp::Camera::main())
    if (auto* rig = camera->object().get<camController>()) rig->percentHeight = power;
}
