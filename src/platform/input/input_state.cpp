/*
 * Turns a queue of raw events into the state of one frame. beginFrame() clears the last frame's
 * edges, apply() then takes events from the front until mustWait() holds one back, and
 * finishFrame() derives movements and rebuilds the public touch list from the slots. mustWait()
 * and applyOne() belong together: the first delays an event that the second would otherwise drop
 * or let overwrite an edge.
 */
#include "platform/input/input_state.h"

#include <algorithm>

namespace tp {

using Type = InputEvent::Type;

void InputState::beginFrame() {
  // Lifted fingers must go before the phases are reset, or they would turn into resting ones.
  std::erase_if(slots_, [](const Slot& s) { return !s.touch.down(); });
  for (Slot& s : slots_) {
    s.touch.phase = TouchPhase::Stationary;
    s.touch.deltaPosition = {};
    s.frameStart = s.touch.position;
  }
  mousePressed_.fill(false);
  mouseReleased_.fill(false);
  keyPressed_.fill(false);
  keyReleased_.fill(false);
  wheel_ = {};
  finishFrame();
}

InputState::Slot* InputState::slot(int fingerId) {
  for (Slot& s : slots_)
    if (s.touch.fingerId == fingerId) return &s;
  return nullptr;
}

const InputState::Slot* InputState::slot(int fingerId) const {
  for (const Slot& s : slots_)
    if (s.touch.fingerId == fingerId) return &s;
  return nullptr;
}

const Touch* InputState::findTouch(int fingerId) const {
  const Slot* s = slot(fingerId);
  return s ? &s->touch : nullptr;
}

// A finger without a slot never waits. A new begin waits while the lifted finger still has its
// slot, because applyTouch() would ignore it; other events wait while the phase is Began, which
// they would overwrite.
bool InputState::touchMustWait(Type type, int fingerId) const {
  const Slot* s = slot(fingerId);
  if (!s) return false;
  if (type == Type::TouchBegin) return !s->touch.down() || s->touch.phase == TouchPhase::Began;
  return s->touch.phase == TouchPhase::Began;
}

bool InputState::mustWait(const InputEvent& e) const {
  const bool leftTouch = simulateTouch_ && e.id == 0;
  switch (e.type) {
    case Type::TouchBegin:
    case Type::TouchMove:
    case Type::TouchEnd:
    case Type::TouchCancel: return touchMustWait(e.type, e.id);
    // A move in the frame of the press would turn the simulated touch from Began to Moved, so it
    // waits too.
    case Type::MouseMove: return simulateTouch_ && mouseHeld_[0] && touchMustWait(Type::TouchMove, kMouseFingerId);
    case Type::MouseDown:
      if (!valid(e.id)) return false;
      // Example: up and down arrive together while the button is held. The up is applied and the
      // down waits, so this frame shows the release and the next one the press.
      return mouseReleased_[e.id] || (leftTouch && touchMustWait(Type::TouchBegin, kMouseFingerId));
    case Type::MouseUp: return valid(e.id) && mousePressed_[e.id];
    case Type::Wheel: return false;
    case Type::KeyDown: return keyReleased_[index(e.key)];
    case Type::KeyUp: return keyPressed_[index(e.key)];
  }
  return false;
}

void InputState::apply(std::deque<InputEvent>& events) {
  // Stopping at the first event that must wait, even if later ones could be applied, is what keeps
  // their order.
  while (!events.empty() && !mustWait(events.front())) {
    applyOne(events.front());
    events.pop_front();
  }
  finishFrame();
}

void InputState::applyTouch(Type type, int fingerId, Vec2 position) {
  Slot* s = slot(fingerId);
  if (type == Type::TouchBegin && !s) {
    slots_.push_back(Slot{Touch{fingerId, TouchPhase::Began, position, {}}, position});
    return;
  }
  if (!s || !s->touch.down()) return;  // nothing to move or end
  s->touch.position = position;
  switch (type) {
    case Type::TouchEnd: s->touch.phase = TouchPhase::Ended; break;
    case Type::TouchCancel: s->touch.phase = TouchPhase::Canceled; break;
    default: s->touch.phase = TouchPhase::Moved; break;  // a second begin of a finger that is down moves it
  }
}

void InputState::applyOne(const InputEvent& e) {
  switch (e.type) {
    case Type::TouchBegin:
    case Type::TouchMove:
    case Type::TouchEnd:
    case Type::TouchCancel: applyTouch(e.type, e.id, e.position); break;
    case Type::MouseMove:
      mousePosition_ = e.position;
      if (simulateTouch_ && mouseHeld_[0]) applyTouch(Type::TouchMove, kMouseFingerId, e.position);
      break;
    case Type::MouseDown:
      if (!valid(e.id) || mouseHeld_[e.id]) break;
      // Held buttons were turned away above, so a repeated down makes no second edge.
      mouseHeld_[e.id] = mousePressed_[e.id] = true;
      if (simulateTouch_ && e.id == 0) applyTouch(Type::TouchBegin, kMouseFingerId, mousePosition_);
      break;
    case Type::MouseUp:
      if (!valid(e.id) || !mouseHeld_[e.id]) break;
      mouseHeld_[e.id] = false;
      mouseReleased_[e.id] = true;
      if (simulateTouch_ && e.id == 0) applyTouch(Type::TouchEnd, kMouseFingerId, mousePosition_);
      break;
    // Several wheel events in one frame add up; beginFrame() sets the sum back to zero.
    case Type::Wheel: wheel_ = wheel_ + e.position; break;
    case Type::KeyDown:
      if (e.key == Key::Unknown || keyHeld_[index(e.key)]) break;
      keyHeld_[index(e.key)] = keyPressed_[index(e.key)] = true;
      break;
    case Type::KeyUp:
      if (e.key == Key::Unknown || !keyHeld_[index(e.key)]) break;
      keyHeld_[index(e.key)] = false;
      keyReleased_[index(e.key)] = true;
      break;
  }
}

void InputState::setMouseSimulatesTouch(bool on) {
  if (simulateTouch_ && !on) {
    // The slot stays until the next beginFrame(), so readers can see the cancelled phase first.
    if (Slot* s = slot(kMouseFingerId); s && s->touch.down()) s->touch.phase = TouchPhase::Canceled;
    finishFrame();
  }
  simulateTouch_ = on;
}

void InputState::finishFrame() {
  touches_.clear();
  for (Slot& s : slots_) {
    Touch& t = s.touch;
    // Movement is measured from the frame's start, not from the last event, so running this twice
    // in a frame gives the same result. A finger that goes from x = 10 to 14 and back to 10 has
    // moved by zero and counts as stationary.
    t.deltaPosition = t.phase == TouchPhase::Began ? Vec2{} : t.position - s.frameStart;
    if (t.phase == TouchPhase::Moved && t.deltaPosition == Vec2{}) t.phase = TouchPhase::Stationary;
    touches_.push_back(t);
  }
}

}  // namespace tp
