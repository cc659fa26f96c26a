/*
 * Page event handlers, registered on the canvas and the browser window, turn touches, mouse,
 * wheel, keys and resizes into InputEvents and WindowEvents and append them to State::pending. The
 * owner calls poll() to move what has gathered into its own lists and leave pending empty. Touch
 * identifiers pass through a small table in State, so that a finger keeps one low id from its
 * first event until it ends or is cancelled. The handlers hold a raw pointer to State, so they are
 * attached after it is made and detached before it is freed.
 */
#include <emscripten/html5.h>

#include <algorithm>
#include <string_view>

#include "platform/input/window_event_source.h"
#include "platform/render/screen.h"

namespace tp {
namespace {
constexpr const char* kCanvas = "#canvas";

// Letters of either case give one key, so "a" and "A" (with Shift held) are both Key::A, and "c"
// becomes Key::A + 2. This relies on the letters, and likewise the digits, lying in sequence in
// Key.
Key keyFromName(std::string_view name) {
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
    if (c == ' ') return Key::Space;
  }
  if (name == "ArrowLeft") return Key::Left;
  if (name == "ArrowRight") return Key::Right;
  if (name == "ArrowUp") return Key::Up;
  if (name == "ArrowDown") return Key::Down;
  // The back button of a phone or browser acts as Escape.
  if (name == "Escape" || name == "GoBack" || name == "BrowserBack") return Key::Escape;
  if (name == "Enter") return Key::Enter;
  if (name == "Tab") return Key::Tab;
  if (name == "Backspace") return Key::Backspace;
  return Key::Unknown;
}

// Canvas points (CSS pixels, y down) to drawing-surface pixels with y up.
Vec2 canvasPointToPixels(double x, double y) {
  // The element's laid-out size may differ from the drawing surface. On a canvas of 400 by 300 CSS
  // pixels with an 800 by 600 surface, the point (100, 50) becomes (100 * 2, (300 - 50) * 2) =
  // (200, 500). A reported size of zero falls back to a scale of 1 and the surface's own height,
  // which avoids a division by zero.
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  const double w = Screen::width(), h = Screen::height();
  const double sx = cssW > 0 ? w / cssW : 1.0, sy = cssH > 0 ? h / cssH : 1.0;
  const double high = cssH > 0 ? cssH : h;
  return {static_cast<float>(x * sx), static_cast<float>((high - y) * sy)};
}

}  // namespace

// Filled by the page's event handlers between frames, emptied by poll.
struct WindowEventSource::State {
  Received pending;
  std::vector<long> fingers;  // the browser's touch identifier of each small id; -1: free

  // Phones number fingers from 0, the lowest free number first.
  int idFor(long identifier) {
    // A known identifier must be looked for before a free slot is taken, or a moving finger would
    // get a second id.
    for (std::size_t i = 0; i < fingers.size(); ++i)
      if (fingers[i] == identifier) return static_cast<int>(i);
    auto free = std::find(fingers.begin(), fingers.end(), -1L);
    // The table grows only when no slot is free. With fingers 0 and 1 down and 0 lifted, the next
    // finger gets 0 again, and a third finger then gets 2.
    if (free == fingers.end()) free = fingers.insert(fingers.end(), -1L);
    *free = identifier;
    return static_cast<int>(free - fingers.begin());
  }
  // The slot is marked free and not erased, as erasing would shift the ids of the fingers still
  // down.
  void release(int id) { fingers[static_cast<std::size_t>(id)] = -1; }
};

namespace {
using State = WindowEventSource::State;

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto& s = *static_cast<State*>(data);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The browser lists the other fingers too; those that did not change in this event are
    // skipped.
    if (!t.isChanged) continue;
    const int id = s.idFor(t.identifier);
    const Vec2 p = canvasPointToPixels(t.targetX, t.targetY);
    InputEvent::Type phase = InputEvent::Type::TouchMove;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) phase = InputEvent::Type::TouchBegin;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) phase = InputEvent::Type::TouchEnd;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = InputEvent::Type::TouchCancel;
    s.pending.input.push_back(InputEvent::touch(phase, id, p));
    // The id is freed only after the event carrying it is queued, so a later touch can reuse it
    // without mixing up the two.
    if (phase == InputEvent::Type::TouchEnd || phase == InputEvent::Type::TouchCancel) s.release(id);
  }
  return EM_TRUE;  // no scrolling or zooming of the page, and no mouse events made up from touches
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  auto& s = *static_cast<State*>(data);
  // A move goes ahead of a press or release, so the app has the pointer's position when the button
  // event arrives.
  s.pending.input.push_back(InputEvent::mouseMove(canvasPointToPixels(e->targetX, e->targetY)));
  if (type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
    // The browser numbers the middle button 1 and the right one 2; the app the other way.
    const int button = e->button == 1 ? 2 : e->button == 2 ? 1 : e->button;
    s.pending.input.push_back(InputEvent::mouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, button));
  }
  return EM_TRUE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* data) {
  // One notch of a wheel scrolls about 100 CSS pixels; the app counts notches, up positive.
  const float scale = e->deltaMode == DOM_DELTA_PIXEL ? 0.01f : 1.0f;
  // The sign of y is turned, since the browser counts downward scrolling as positive: a deltaY of
  // 100 pixels becomes -1 notch.
  static_cast<State*>(data)->pending.input.push_back(InputEvent::wheel(
      {static_cast<float>(e->deltaX) * scale, -static_cast<float>(e->deltaY) * scale}));
  return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
  const Key k = keyFromName(e->key);
  if (k == Key::Unknown) return EM_FALSE;  // the browser's own keys keep working
  static_cast<State*>(data)->pending.input.push_back(InputEvent::keyEvent(type == EMSCRIPTEN_EVENT_KEYDOWN, k));
  return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent* e, void* data) {
  static_cast<State*>(data)->pending.window.push_back(
      {WindowEvent::Kind::Resized, e->windowInnerWidth, e->windowInnerHeight});
  return EM_FALSE;
}

// Attaches the handlers to `s`, or removes them when `s` is null, since a null callback
// unregisters. Mouse release and movement are taken from the whole window, so a drag that leaves
// the canvas is still followed and ended.
void listen(State* s) {
  emscripten_set_touchstart_callback(kCanvas, s, EM_TRUE, s ? onTouch : nullptr);
  emscripten_set_touchmove_callback(kCanvas, s, EM_TRUE, s ? onTouch : nullptr);
  emscripten_set_touchend_callback(kCanvas, s, EM_TRUE, s ? onTouch : nullptr);
  emscripten_set_touchcancel_callback(kCanvas, s, EM_TRUE, s ? onTouch : nullptr);
  emscripten_set_mousedown_callback(kCanvas, s, EM_TRUE, s ? onMouse : nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_TRUE, s ? onMouse : nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_TRUE, s ? onMouse : nullptr);
  emscripten_set_wheel_callback(kCanvas, s, EM_TRUE, s ? onWheel : nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_TRUE, s ? onKey : nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_TRUE, s ? onKey : nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_TRUE, s ? onResize : nullptr);
}

}  // namespace

WindowEventSource::WindowEventSource() : state_(std::make_unique<State>()) {
  // Queued before the handlers are attached, so Shown is the first window event poll() hands over.
  state_->pending.window.push_back({WindowEvent::Kind::Shown});
  listen(state_.get());
}

// The body runs before state_ is destroyed, so no handler is left with a pointer to freed memory.
WindowEventSource::~WindowEventSource() { listen(nullptr); }

// Appends to `out` without clearing it, and leaves `quit` as it was. Input and window events go to
// separate lists, so the order between the two kinds is not kept.
void WindowEventSource::poll(Received& out) {
  out.input.insert(out.input.end(), state_->pending.input.begin(), state_->pending.input.end());
  out.window.insert(out.window.end(), state_->pending.window.begin(), state_->pending.window.end());
  state_->pending = {};
}

}  // namespace tp
