/*
 * Looks up the current World's InputSystem anew on each call and forwards the query to it, so a
 * change of World takes effect at the next call. Where there is none, static empty objects stand
 * in, which lets the functions return references and spans that are valid either way.
 */
#include "platform/input/input.h"

#include "platform/engine/world.h"

namespace tp::Input {
namespace {
const InputState& state() {
  static const InputState empty;
  InputSystem* s = system();
  return s ? s->state() : empty;
}
}  // namespace

InputSystem* system() {
  World* w = World::currentOrNull();
  return w ? w->system<InputSystem>() : nullptr;
}

int touchCount() { return static_cast<int>(state().touches().size()); }

// The reference points into a list that is rebuilt when a frame begins, so copy the Touch to keep
// it beyond that.
const Touch& touch(int index) {
  static const Touch none;
  const auto& all = state().touches();
  return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : none;
}

// The span has the same limited life as the reference from touch().
std::span<const Touch> touches() { return state().touches(); }

Vec2 mousePosition() { return state().mousePosition(); }
bool mouseButton(int button) { return state().mouseButton(button); }
bool mouseButtonDown(int button) { return state().mouseButtonDown(button); }
bool mouseButtonUp(int button) { return state().mouseButtonUp(button); }
Vec2 mouseScrollDelta() { return state().wheelDelta(); }

bool key(Key k) { return state().key(k); }
bool keyDown(Key k) { return state().keyDown(k); }
bool keyUp(Key k) { return state().keyUp(k); }

const PointerState& pointer() {
  static const PointerState up;
  InputSystem* s = system();
  return s ? s->pointer() : up;
}

bool isPointerOverUi(Vec2 screenPoint) {
  InputSystem* s = system();
  return s && s->isPointerOverUi(screenPoint);
}

bool isOverUi(int fingerId) {
  InputSystem* s = system();
  return s && s->isOverUi(fingerId);
}

}  // namespace tp::Input
