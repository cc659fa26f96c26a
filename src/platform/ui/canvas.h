#pragma once
// The root of a user-interface tree. Elements are laid out in reference units on a
// portrait reference screen (1080 x 1920 by default) and scaled to the real screen by
// the smaller of the two ratios safe area/reference: the whole reference area always
// fits, and the canvas grows along the other axis (a wide window gives a wider canvas,
// a tall phone a taller one), so elements anchored to edges and corners stay there.
//
// Two things a phone adds. Its safe area: the canvas lays its children out in the part
// of the screen no notch or home bar covers (a child marked `bleed` gets the whole
// screen). A finger's size: the scale never falls below the one that gives the smallest
// target of the layout (`smallestTarget`, reference units) `minTargetPoints` on the
// screen, so a short landscape screen shows the interface bigger than the fit alone.
#include "platform/engine/world.h"
#include "platform/render/overlay.h"

namespace tp {

class Canvas : public BehaviourOf<Canvas> {
 public:
  using RegistryKind = Canvas;  // the interface finds it without a search
  Vec2 referenceSize{1080, 1920};
  // The smaller side of the smallest button or switch laid out on it, reference units.
  float smallestTarget = 130;
  // What a fingertip needs, in points (CSS pixels on a page).
  float minTargetPoints = 44;
  // Canvases are drawn in ascending order; equal orders in the order they were made.
  int sortOrder = 0;
  // Drawn before the 3-D scene (a background) rather than over it; never hit-tested.
  bool behindScene = false;

  // Pixels per reference unit on the current screen.
  float scaleFactor() const;
  // The canvas's own size in reference units (the screen divided by the scale).
  Vec2 size() const;
  // The safe area in reference units, origin at the canvas's bottom left.
  Rect safeRect() const;

  // The fit of the reference into the safe area, raised to `minimumScale` where it falls short.
  static float scaleFor(Vec2 referenceSize, Vec2 safeSize, float minimumScale = 0);
};

}  // namespace tp
