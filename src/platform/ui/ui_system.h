#pragma once
// The user-interface system. Each frame it draws every active canvas into the overlay
// (canvases by sort order; in each, parents before children and later siblings on
// top), turns pointer presses and releases into clicks of buttons and flips of
// switches, and answers hit tests for the input layer and the games.
//
// Presses: the topmost raycast target under a pointer's press is hit; the element that
// receives the press is the nearest button or switch at or above it, else the hit
// element itself. The receiver's behaviours get pointerPress, pointerDrag (every frame
// while held) and pointerRelease; a button or switch acts on the release when the
// pointer is still over it and it is interactable and active.
//
// Wiring: add it after the input system, so that a frame's touches are read first:
//   ui.setPointerSource([&input] { return uiPointersFrom(input.state().touches()); });
//   input.setUiHitTest([&ui](Vec2 p) { return ui.isOverUi(p); });
#include <functional>
#include <map>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "platform/render/overlay.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_pointer.h"

namespace tp {

class Canvas;
class UiSelectable;
struct UiDrawContext;

class UiSystem : public System {
 public:
  explicit UiSystem(World& world) : world_(world) {}

  // The layer drawn over the scene; without one nothing is drawn.
  void setOverlay(Overlay* overlay) { overlay_ = overlay; }
  // The layer drawn before the scene, for canvases marked behindScene; without one they
  // go first into the main overlay.
  void setBackdropOverlay(Overlay* overlay) { backdrop_ = overlay; }
  // Asked at the start of every frame for that frame's pointers.
  void setPointerSource(std::function<std::vector<UiPointer>()> source) { source_ = std::move(source); }
  // Takes one frame's pointers: presses, drags, releases, clicks.
  void handlePointers(const std::vector<UiPointer>& pointers);

  // Every active raycast target whose rectangle holds the point, topmost first.
  std::vector<SceneObject*> hitTestAll(Vec2 screenPoint) const;
  // Whether any raycast target is at the point (a finger over the interface).
  bool isOverUi(Vec2 screenPoint) const;
  // Whether a pointer holds `element` pressed and is over it now.
  bool isPressed(const SceneObject& element) const;

  void beginFrame() override;
  void draw() override;

 private:
  struct Press {
    Ref<SceneObject> receiver;
    bool over = true;
  };

  std::vector<Canvas*> canvasesInDrawOrder() const;
  void collectHits(SceneObject& object, const UiFrame& frame, float pixelsPerUnit, Vec2 point,
                   std::vector<SceneObject*>& out) const;
  SceneObject* receiverAt(Vec2 screenPoint) const;
  void press(const UiPointer& pointer);
  void drag(const UiPointer& pointer, Press& press);
  void release(int id, Vec2 position, bool completed);
  void drawTree(SceneObject& object, const UiFrame& frame, float canvasPixelsPerUnit, UiDrawContext context);
  void drawShadow(SceneObject& object, const Rect& screenRect, UiDrawContext& context);

  World& world_;
  Overlay* overlay_ = nullptr;
  Overlay* backdrop_ = nullptr;
  std::function<std::vector<UiPointer>()> source_;
  std::map<int, Press> presses_;
};

}  // namespace tp
