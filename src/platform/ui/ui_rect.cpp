/*
 * Builds the common anchor set-ups and turns anchors, pivot and offsets into rectangles and
 * points. rectIn is plain arithmetic on the parent it is given, while the queries after it ask
 * placementOf for the object's placement and answer from that, in local, canvas or pixel units.
 */
#include "platform/ui/ui_rect.h"

#include "platform/ui/ui_layout.h"

namespace tp {

UiRect UiRect::at(Vec2 anchor, Vec2 position, Vec2 size) {
  UiRect r;
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

UiRect UiRect::stretched(float left, float bottom, float right, float top) {
  UiRect r;
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 0.5f};
  // With the pivot in the middle, the offset is half the difference of the insets.
  r.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  // Insets shrink the box, hence the minus. Left 10 and right 30 in a parent 200 wide give a width
  // of 160 and an offset of -10, so the element runs from 10 to 170.
  r.sizeDelta = {-(left + right), -(bottom + top)};
  return r;
}

UiRect UiRect::backdrop() {
  UiRect r = stretched();
  r.bleed = true;
  return r;
}

Rect UiRect::rectIn(const Rect& parent) const {
  Vec2 boxMin{parent.x + parent.w * anchorMin.x, parent.y + parent.h * anchorMin.y};
  Vec2 boxSize{parent.w * (anchorMax.x - anchorMin.x), parent.h * (anchorMax.y - anchorMin.y)};
  Vec2 size = boxSize + sizeDelta;
  Vec2 pivotAt{boxMin.x + boxSize.x * pivot.x + anchoredPosition.x,
               boxMin.y + boxSize.y * pivot.y + anchoredPosition.y};
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect UiRect::localRect() const {
  Rect r = placementOf(object()).frame.rect;
  return {-pivot.x * r.w, -pivot.y * r.h, r.w, r.h};
}

Rect UiRect::referenceRect() const { return placementOf(object()).frame.canvasRect(); }

Rect UiRect::screenRect() const { return placementOf(object()).screenRect(); }

Vec2 UiRect::screenPivot() const {
  UiPlacement p = placementOf(object());
  return p.frame.toCanvas.apply(p.frame.pivotPoint()) * p.pixelsPerUnit;
}

Vec2 UiRect::screenToLocal(Vec2 screenPoint) const {
  UiPlacement p = placementOf(object());
  // Guards the division below; the zero it returns looks the same as a point exactly on the pivot.
  if (p.pixelsPerUnit <= 0) return {};
  Vec2 layout = p.frame.toCanvas.applyInverse(screenPoint / p.pixelsPerUnit);
  return layout - p.frame.pivotPoint();
}

}  // namespace tp
