/*
 * Finds the element under a screen point, turns pointers into press, drag and release calls on it,
 * and draws the canvas trees. Hit tests and drawing walk the canvases in the same order with the
 * same layout functions, so what is drawn last is hit first. handlePointers keeps one Press per
 * pointer id in presses_, from the press to its release or loss, and draw reads it through
 * isPressed for the pressed look.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_style.h"

namespace tp {
namespace {

Rect toScreen(const Rect& r, float ppu) { return {r.x * ppu, r.y * ppu, r.w * ppu, r.h * ppu}; }

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool visible(const SceneObject& o) { return o.activeSelf() && !o.destroyPending(); }

template <class T>
std::vector<T*> enabledOf(const SceneObject& object) {
  std::vector<T*> out;
  for (const auto& b : object.behaviours())
    if (b->enabled())
      if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
  return out;
}

template <class T>
T* firstEnabled(const SceneObject& object) {
  for (const auto& b : object.behaviours())
    if (b->enabled())
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
  return nullptr;
}

bool isRaycastTarget(const SceneObject& object) {
  for (UiGraphic* g : enabledOf<UiGraphic>(object))
    if (g->raycastTarget) return true;
  return false;
}

// A nested canvas is reached through the tree of the outer one; taken as a root too, it would be
// drawn and hit-tested twice.
bool insideAnotherCanvas(const SceneObject& object) {
  for (const SceneObject* o = object.parent(); o; o = o->parent())
    if (o->get<Canvas>()) return true;
  return false;
}

template <class Hook>
void deliver(SceneObject& receiver, Hook hook) {
  // A hook may add behaviours to the object; call the ones present at the event.
  std::vector<Behaviour*> targets;
  for (const auto& b : receiver.behaviours())
    if (b->enabled()) targets.push_back(b.get());
  for (Behaviour* b : targets) hook(*b);
}

}  // namespace

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
  std::vector<Canvas*> roots;
  world_.forEachEnabled<Canvas>([&roots](Canvas& c) {
    if (!c.object().destroyPending() && !insideAnotherCanvas(c.object())) roots.push_back(&c);
  });
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    // Background canvases come first whatever their sortOrder, and the stable sort keeps the
    // registry's order among equals.
    if (a->behindScene != b->behindScene) return a->behindScene;
    return a->sortOrder < b->sortOrder;
  });
  return roots;
}

// --- hit tests ---

void UiSystem::collectHits(SceneObject& object, const UiFrame& frame, float ppu, Vec2 point,
                           std::vector<SceneObject*>& out) const {
  // Adds a parent before its children, as drawing does. Children are tested even when the point
  // misses the parent, since they may reach outside its rectangle.
  if (isRaycastTarget(object) && toScreen(frame.canvasRect(), ppu).contains(point)) out.push_back(&object);
  for (SceneObject* child : object.children())
    if (visible(*child)) collectHits(*child, childFrame(frame, *child), ppu, point, out);
}

std::vector<SceneObject*> UiSystem::hitTestAll(Vec2 screenPoint) const {
  std::vector<SceneObject*> hits;
  for (Canvas* canvas : canvasesInDrawOrder()) {
    if (canvas->behindScene) continue;
    collectHits(canvas->object(), canvasFrame(*canvas), canvas->scaleFactor(), screenPoint, hits);
  }
  std::reverse(hits.begin(), hits.end());
  return hits;
}

bool UiSystem::isOverUi(Vec2 screenPoint) const { return !hitTestAll(screenPoint).empty(); }

SceneObject* UiSystem::receiverAt(Vec2 screenPoint) const {
  std::vector<SceneObject*> hits = hitTestAll(screenPoint);
  if (hits.empty()) return nullptr;
  // Only the topmost hit and its ancestors count: a tap on a button's label finds the button,
  // while a plain panel on top takes the press itself and covers a button beneath it.
  for (SceneObject* o = hits.front(); o; o = o->parent())
    if (firstEnabled<UiSelectable>(*o)) return o;
  return hits.front();
}

bool UiSystem::isPressed(const SceneObject& element) const {
  // over follows the pointer, so sliding off the element ends its pressed look and sliding back
  // restores it.
  for (const auto& [id, p] : presses_)
    if (p.over && p.receiver.get() == &element) return true;
  return false;
}

// --- pointers ---

void UiSystem::beginFrame() {
  if (source_) handlePointers(source_());
}

void UiSystem::handlePointers(const std::vector<UiPointer>& pointers) {
  std::set<int> seen;
  for (const UiPointer& p : pointers) {
    seen.insert(p.id);
    if (p.pressedThisFrame) {
      // The id still has an open press: end that one as not completed, so its receiver gets
      // pointerRelease before the entry is replaced.
      if (presses_.count(p.id)) release(p.id, p.position, false);
      press(p);
    } else if (p.down) {
      auto it = presses_.find(p.id);
      if (it != presses_.end()) drag(p, it->second);
    }
    // Separate from the branches above, so a press and release within one frame are both handled.
    // A pointer that is up without the released flag is a cancel.
    if (p.releasedThisFrame || !p.down) release(p.id, p.position, p.releasedThisFrame);
  }
  // The ids are gathered first because release erases from presses_, which must not happen while
  // iterating over it.
  std::vector<int> lost;
  for (const auto& [id, press] : presses_)
    if (!seen.count(id)) lost.push_back(id);
  for (int id : lost) release(id, {}, false);
}

void UiSystem::press(const UiPointer& pointer) {
  SceneObject* receiver = receiverAt(pointer.position);
  if (!receiver) return;
  presses_[pointer.id] = Press{receiver, true};
  deliver(*receiver, [](Behaviour& b) { b.pointerPress(); });
}

void UiSystem::drag(const UiPointer& pointer, Press& press) {
  SceneObject* receiver = press.receiver.get();
  if (!receiver) return;
  press.over = receiverAt(pointer.position) == receiver;
  deliver(*receiver, [](Behaviour& b) { b.pointerDrag(); });
}

void UiSystem::release(int id, Vec2 position, bool completed) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  SceneObject* receiver = it->second.receiver.get();
  // Erased before the null check and the hooks, so no entry stays behind and the hooks no longer
  // see this press.
  presses_.erase(it);
  if (!receiver) return;
  // Decided before the hooks run, as they may move or hide elements.
  bool over = completed && receiverAt(position) == receiver;
  deliver(*receiver, [](Behaviour& b) { b.pointerRelease(); });
  // pointerRelease goes out for cancelled presses too; only the activation needs a completed one.
  // The active state is read after the hooks, which may have changed it.
  if (!over || !receiver->activeInHierarchy()) return;
  if (UiSelectable* s = firstEnabled<UiSelectable>(*receiver))
    if (s->interactable) s->activate();
}

// --- drawing ---

void UiSystem::draw() {
  if (!overlay_) return;
  for (Canvas* canvas : canvasesInDrawOrder()) {
    // Without a backdrop, background canvases go into the main overlay, still beneath the others
    // because they are sorted first.
    Overlay& target = canvas->behindScene && backdrop_ ? *backdrop_ : *overlay_;
    UiDrawContext context{target, canvas->scaleFactor(), Color::white(), world_.unscaledDeltaTime()};
    drawTree(canvas->object(), canvasFrame(*canvas), canvas->scaleFactor(), context);
  }
}

// The context is taken by value, so a tint set here reaches the object's descendants but not its
// siblings.
void UiSystem::drawTree(SceneObject& object, const UiFrame& frame, float ppu, UiDrawContext context) {
  UiFrame shown = frame;
  if (UiSelectable* s = firstEnabled<UiSelectable>(object)) {
    if (!s->interactable) {
      context.tint = multiply(context.tint, UiStyle::disabledTint);
    } else if (isPressed(object)) {
      context.tint = multiply(context.tint, UiStyle::pressedTint);
      Vec2 scale{UiStyle::pressedScale, UiStyle::pressedScale};
      // Children are laid out from shown and shrink along with the element. Hit tests do not use
      // this shrink, so the area that can be pressed keeps its size.
      shown.toCanvas = frame.toCanvas.after(UiTransform::scaleAbout(frame.rect.center(), scale));
    }
  }
  Vec2 s = shown.toCanvas.scale;
  // Radii and the like need one number for both axes: the smaller scale, without the sign that
  // mirroring gives it.
  context.pixelsPerUnit = ppu * std::min(std::abs(s.x), std::abs(s.y));
  // Comes before the graphics so that it lies under them, and takes the frame without the shrink,
  // so the shadow's base rectangle stays put while the face gets smaller.
  drawShadow(object, toScreen(frame.canvasRect(), ppu), context);
  Rect screen = toScreen(shown.canvasRect(), ppu);
  for (UiGraphic* g : enabledOf<UiGraphic>(object)) g->emit(context, screen);
  for (SceneObject* child : object.children())
    if (visible(*child)) drawTree(*child, childFrame(shown, *child), ppu, context);
}

void UiSystem::drawShadow(SceneObject& object, const Rect& r, UiDrawContext& context) {
  UiButton* button = firstEnabled<UiButton>(object);
  UiImage* image = firstEnabled<UiImage>(object);
  if (!button || !button->dropShadow || !image) return;
  Color c = UiStyle::shadow;
  // The shadow fades with its button: an opaque image under the disabled tint gives 0.18 * 0.5 =
  // 0.09.
  c.a *= image->color.a * context.tint.a;
  if (c.a <= 0) return;
  float spread = UiStyle::shadowSpread * context.pixelsPerUnit;
  float drop = UiStyle::shadowDrop * context.pixelsPerUnit;
  OverlayQuad q;
  // y points up, so the drop is subtracted. At 1 pixel per unit, a button from y 100 to 180 gets a
  // shadow from 86 to 174.
  q.rect = {r.x - spread, r.y - spread - drop, r.w + 2 * spread, r.h + 2 * spread};
  q.color = c;
  // Growing the radius by the spread keeps the shadow's corners parallel to those of the image.
  q.cornerRadius = std::min(image->cornerRadius * context.pixelsPerUnit + spread, std::min(q.rect.w, q.rect.h) * 0.5f);
  context.overlay.addQuad(q);
}

}  // namespace tp
