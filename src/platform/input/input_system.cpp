/*
 * Gathers the events of a frame from the window, the scripts and the injector into one queue,
 * applies them to the state and then updates the pointer from it. Events the state holds back stay
 * at the front of the queue, ahead of the next frame's.
 */
#include "platform/input/input_system.h"

#include "platform/engine/world.h"

namespace tp {

InputSystem::InputSystem(World& world) : world_(world) {}

void InputSystem::pollWindow() {
  WindowEventSource::Received received;
  windowEvents_.poll(received);
  if (received.quit) world_.requestQuit();
  // Copied: a listener may remove itself or add another.
  auto listeners = windowListeners_;
  for (const WindowEvent& e : received.window)
    for (auto& [id, listener] : listeners) listener(e);
  queue_.insert(queue_.end(), received.input.begin(), received.input.end());
}

void InputSystem::playScripts() {
  const long long frame = world_.frameCount();
  for (Playing& s : scripts_) {
    // A script that first plays in frame 120 gets 120 here, so its event for frame 5 is queued in
    // frame 125.
    if (s.startFrame < 0) s.startFrame = frame;
    while (s.next < s.events.size() && s.startFrame + s.events[s.next].frame <= frame)
      queue_.push_back(s.events[s.next++].event);
  }
  std::erase_if(scripts_, [](const Playing& s) { return s.next >= s.events.size(); });
}

void InputSystem::beginFrame() {
  state_.beginFrame();
  pollWindow();
  playScripts();
  queue_.insert(queue_.end(), injected_.begin(), injected_.end());
  injected_.clear();
  state_.apply(queue_);
  // Must follow apply(), since the pointer works from this frame's touches and buttons.
  pointer_.update(state_);
}

bool InputSystem::isOverUi(int fingerId) const {
  if (const Touch* t = state_.findTouch(fingerId)) return isPointerOverUi(t->position);
  // Reached when the mouse has no simulated touch, for example with the button up.
  if (fingerId == kMouseFingerId) return isPointerOverUi(state_.mousePosition());
  return false;
}

void InputSystem::play(const InputScript& script) {
  Playing p;
  p.events = script.timeline();
  // An empty script is not kept, so scriptsPlaying() does not report it.
  if (!p.events.empty()) scripts_.push_back(std::move(p));
}

int InputSystem::addWindowListener(WindowListener listener) {
  windowListeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void InputSystem::removeWindowListener(int id) {
  std::erase_if(windowListeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace tp
