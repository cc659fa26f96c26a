#pragma once
// What a visible element kind (image, raw image, text, switch) shares: it writes itself
// into the overlay for a given screen rectangle, and may be a target of hit tests.
// A mix-in next to BehaviourOf<T>, found on an object with get<UiGraphic>().
#include "platform/render/overlay.h"

namespace tp {

struct UiDrawContext {
  Overlay& overlay;
  float pixelsPerUnit = 1;  // reference units -> pixels, the element's scales included
  Color tint = Color::white();  // multiplied into every colour (pressed, unusable looks)
  float realDeltaTime = 0;      // for small looks that ease on real time (they run while paused)

  Color tinted(Color c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
};

class UiGraphic {
 public:
  virtual ~UiGraphic() = default;
  // Only raycast targets are found by hit tests and catch presses.
  bool raycastTarget = true;
  virtual void emit(UiDrawContext& context, const Rect& screenRect) = 0;
};

}  // namespace tp
