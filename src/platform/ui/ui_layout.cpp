/*
 * Finds where an element lies by walking from the root canvas down to it, turning each parent's
 * frame into its child's. Rectangles stay unscaled in layout space, while scales gather in the
 * transform to the canvas; pixels enter only in the final screen rectangle.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace tp {

Rect UiTransform::apply(const Rect& r) const {
  Vec2 a = apply(Vec2{r.x, r.y});
  Vec2 b = apply(Vec2{r.x + r.w, r.y + r.h});
  // A negative scale mirrors: keep x, y at the bottom-left corner.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// An axis scaled to zero has no inverse; it gives 0 instead of dividing by zero.
Vec2 UiTransform::applyInverse(Vec2 p) const {
  return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0, scale.y != 0 ? (p.y - offset.y) / scale.y : 0};
}

UiTransform UiTransform::after(const UiTransform& inner) const {
  return {{scale.x * inner.scale.x, scale.y * inner.scale.y},
          {inner.offset.x * scale.x + offset.x, inner.offset.y * scale.y + offset.y}};
}

// The offset keeps the point in place: scaling by 0.5 about 100 gives the offset 50, so 100 stays
// at 100 and 200 goes to 150.
UiTransform UiTransform::scaleAbout(Vec2 point, Vec2 s) {
  return {s, {point.x * (1 - s.x), point.y * (1 - s.y)}};
}

namespace {
Rect intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet give a zero size, not a negative one.
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}
}  // namespace

UiFrame canvasFrame(const Canvas& canvas) {
  Vec2 size = canvas.size();
  return {{0, 0, size.x, size.y}, canvas.safeRect(), {}, {0.5f, 0.5f}};
}

UiFrame childFrame(const UiFrame& parent, const SceneObject& child) {
  UiFrame frame;
  if (const UiRect* r = child.get<UiRect>()) {
    frame.rect = r->rectIn(r->bleed ? parent.rect : parent.safe);
    frame.pivot = r->pivot;
  } else {
    frame.rect = parent.safe;
  }
  Vec3 s = child.localScale();
  const UiTransform own = UiTransform::scaleAbout(frame.pivotPoint(), {s.x, s.y});
  // The element's own scale works in the parent's layout space, so it must apply before the
  // parent's transform.
  frame.toCanvas = parent.toCanvas.after(own);
  // The parent's safe part as this element's own (scaled) space sees it.
  if (s.x != 0 && s.y != 0) {
    // A shrunken element sees a larger safe part: at scale 0.5 about 500, a parent's 0-1000
    // becomes -500 to 1500, which is then cut to the element's rectangle.
    const Vec2 a = own.applyInverse({parent.safe.x, parent.safe.y});
    const Vec2 b = own.applyInverse({parent.safe.x + parent.safe.w, parent.safe.y + parent.safe.h});
    const Rect safeHere{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    frame.safe = intersection(frame.rect, safeHere);
  } else {
    frame.safe = frame.rect;
  }
  return frame;
}

Rect UiPlacement::screenRect() const {
  Rect r = frame.canvasRect();
  return {r.x * pixelsPerUnit, r.y * pixelsPerUnit, r.w * pixelsPerUnit, r.h * pixelsPerUnit};
}

UiPlacement placementOf(const SceneObject& object) {
  std::vector<const SceneObject*> chain;  // object first, root last
  for (const SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
  // Index of the root canvas in the chain; chain.size() when a default one stands in
  // above the topmost ancestor (which is then laid out as its child).
  std::size_t rootIndex = chain.size();
  // Searched from the topmost ancestor down, so the outermost canvas wins and one nested in it is
  // laid out like an ordinary child.
  for (std::size_t i = chain.size(); i-- > 0;)
    if (chain[i]->get<Canvas>()) {
      rootIndex = i;
      break;
    }

  const Canvas standIn;
  const Canvas& canvas = rootIndex < chain.size() ? *chain[rootIndex]->get<Canvas>() : standIn;
  UiPlacement placement{canvasFrame(canvas), canvas.scaleFactor()};
  // Starts just below the root and ends at the object itself; when the object is the root canvas,
  // nothing runs and its canvas frame stands.
  for (std::size_t i = rootIndex; i-- > 0;) placement.frame = childFrame(placement.frame, *chain[i]);
  return placement;
}

}  // namespace tp
