#pragma once
// The height slider at the screen's edge: while pressed, the pointer's height along it
// sets the camera's height fraction and the cue follows the finger. The cue is held
// where it was grabbed, and shows the camera's fraction while the slider is let go.
#include "platform/engine/world.h"
#include "platform/render/overlay.h"
#include "platform/ui/ui_selectable.h"

class camController;

// A selectable, so that a press on the cue (a child element) comes to the slider.
class heightController : public tp::BehaviourOf<heightController>, public tp::UiSelectable {
 public:
  tp::SceneObject* cueTransform = nullptr;  // a child element anchored at the slider's centre
  tp::Rect myRect{};                        // the slider's own rectangle, relative to its pivot
  bool mouseDown = false;
  float power = 0;  // 0 at the top edge, 1 at the bottom edge
  camController* rig = nullptr;  // the camera it moves; handed in by the scene

  // The fraction for a pointer `offset` above the slider's pivot on a slider `height` high.
  static float powerFor(float offset, float height);

  void pointerPress() override;
  void pointerRelease() override { mouseDown = false; }
  void frameTick() override;
  void afterFrameTick() override;
  void activate() override {}

 private:
  void showFraction(float fraction);
  // The cue's centre minus the pointer at the press, when the press was on the cue.
  float grabOffset_ = 0;
};
