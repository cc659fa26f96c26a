#pragma once
// The rectangle of a user-interface element, relative to its parent's rectangle:
// anchors (fractions 0..1 of the parent) fix a box in the parent; the element's size is
// that box's size plus sizeDelta, and its pivot (a fraction of its own size) sits at
// the box's pivot point moved by anchoredPosition. Equal anchors pin an element to a
// point of its parent (a corner, an edge's middle); anchors 0 and 1 stretch it.
// Units are canvas reference units, y up, origin at the parent's bottom left.
// The object's local scale (x, y) scales the element and its children about the pivot.
#include "platform/engine/world.h"
#include "platform/render/overlay.h"

namespace tp {

class UiRect : public BehaviourOf<UiRect> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  // Laid out in the whole of the parent rather than its safe part: a backdrop reaching
  // the screen's edges, or an element placed at a screen position. Its children still
  // keep to the safe part.
  bool bleed = false;

  // Pinned to the parent's point `anchor` (also the pivot), `position` away from it.
  static UiRect at(Vec2 anchor, Vec2 position, Vec2 size);
  // Stretched over the parent, inset by the given margins.
  static UiRect stretched(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Over the parent's whole rectangle, the safe area's insets included (a backdrop).
  static UiRect backdrop();

  // This element's rectangle inside a parent rectangle (no scale applied).
  Rect rectIn(const Rect& parent) const;
  // The laid-out size, with the rectangle given relative to the pivot (reference units,
  // before the object's scale): x = -pivot.x * width, y = -pivot.y * height.
  Rect localRect() const;
  // Where the element is now, scales of the hierarchy included.
  Rect referenceRect() const;  // canvas reference units
  Rect screenRect() const;     // pixels, origin at the bottom left of the screen
  Vec2 screenPivot() const;    // the pivot point in pixels
  // A screen point relative to the pivot, in this element's unscaled reference units.
  Vec2 screenToLocal(Vec2 screenPoint) const;
};

// Points of a parent rectangle, for UiRect::at.
namespace Anchor {
constexpr Vec2 top{0.5f, 1}, bottom{0.5f, 0}, centre{0.5f, 0.5f};
}  // namespace Anchor

}  // namespace tp
