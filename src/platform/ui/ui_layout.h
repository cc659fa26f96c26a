#pragma once
// Lays out element rectangles down a canvas tree. Each element gets a frame: its
// rectangle in its own layout space and the transform from that space to the canvas
// (the scales of the element and of its ancestors, each about its pivot).
#include "platform/engine/scene_object.h"
#include "platform/render/overlay.h"

namespace tp {

class Canvas;

// A scale followed by a translation: enough for scales about pivots, no rotation.
struct UiTransform {
  Vec2 scale{1, 1};
  Vec2 offset{};

  Vec2 apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  Rect apply(const Rect& r) const;
  Vec2 applyInverse(Vec2 p) const;
  // This transform applied after `inner`: p -> this(inner(p)).
  UiTransform after(const UiTransform& inner) const;
  static UiTransform scaleAbout(Vec2 point, Vec2 scale);
};

struct UiFrame {
  Rect rect;               // in the element's layout space
  // The part of rect its children are laid out in: the canvas's safe area, and inside it
  // whatever of an element lies there (the same space as rect).
  Rect safe;
  UiTransform toCanvas;    // layout space -> canvas reference units
  Vec2 pivot{0.5f, 0.5f};  // fraction of rect
  Rect canvasRect() const { return toCanvas.apply(rect); }
  Vec2 pivotPoint() const { return {rect.x + rect.w * pivot.x, rect.y + rect.h * pivot.y}; }
};

// The whole canvas: its reference-unit rectangle with no transform, its safe area.
UiFrame canvasFrame(const Canvas& canvas);
// A child's frame inside its parent's safe part (the whole parent for a UiRect marked
// bleed); an object without a UiRect fills its parent's safe part.
UiFrame childFrame(const UiFrame& parent, const SceneObject& child);

// Where any object of a tree is: its frame and the pixels per reference unit of the
// canvas it is under. The outermost Canvas up the hierarchy is the root; with none, the
// topmost ancestor stands in for a full-screen canvas of the default reference size.
struct UiPlacement {
  UiFrame frame;
  float pixelsPerUnit = 1;
  Rect screenRect() const;
};
UiPlacement placementOf(const SceneObject& object);

}  // namespace tp
