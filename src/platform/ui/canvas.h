#pragma once
// The root of a user-interface tree. Elements are laid out in reference units on a
// portrait reference screen (1080 x 1920 by default) and scaled to the real screen by
// the smaller of the two ratios screen/reference: the whole reference area always
// fits, and the canvas grows along the other axis (a wide window gives a wider canvas,
// a tall phone a taller one), so elements anchored to edges and corners stay there.
#include "platform/engine/world.h"

namespace tp {

class Canvas : public BehaviourOf<Canvas> {
 public:
  using RegistryKind = Canvas;  // the interface finds it without a search
  Vec2 referenceSize{1080, 1920};
  // Canvases are drawn in ascending order; equal orders in the order they were made.
  int sortOrder = 0;
  // Drawn before the 3-D scene (a background) rather than over it; never hit-tested.
  bool behindScene = false;

  // Pixels per reference unit on the current screen.
  float scaleFactor() const;
  // The canvas's own size in reference units (the screen divided by the scale).
  Vec2 size() const;

  static float scaleFor(Vec2 referenceSize, Vec2 screenSize);
};

}  // namespace tp
