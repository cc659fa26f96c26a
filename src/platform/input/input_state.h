#pragma once
// What the input devices say in the current frame: touches with their phases, the
// mouse and the keys. Fed with InputEvents; knows nothing of windows or scripts.
//
// A frame sees at most one edge per touch, button and key. An event that would hide an
// edge already seen this frame (a touch that began and ends at once, a button pressed
// and released between two frames) waits for the next frame, and so does every event
// after it, so that the order of events is kept. A quick tap therefore shows Began in
// one frame and Ended in the next, and a press is never lost.
#include <array>
#include <deque>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/touch.h"

namespace tp {

class InputState {
 public:
  static constexpr int kMouseButtons = 3;

  // Start of a frame: touches that ended go, the others become stationary, edges clear.
  void beginFrame();
  // Applies events from the front of `events` until one must wait; what waits stays.
  void apply(std::deque<InputEvent>& events);

  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* findTouch(int fingerId) const;

  Vec2 mousePosition() const { return mousePosition_; }
  bool mouseButton(int button) const { return valid(button) && mouseHeld_[button]; }
  bool mouseButtonDown(int button) const { return valid(button) && mousePressed_[button]; }
  bool mouseButtonUp(int button) const { return valid(button) && mouseReleased_[button]; }
  Vec2 wheelDelta() const { return wheel_; }

  bool key(Key k) const { return keyHeld_[index(k)]; }
  bool keyDown(Key k) const { return keyPressed_[index(k)]; }
  bool keyUp(Key k) const { return keyReleased_[index(k)]; }

  // While on (the default), the held left button is also a touch with kMouseFingerId.
  // Switching it off while that touch is down cancels the touch.
  void setMouseSimulatesTouch(bool on);
  bool mouseSimulatesTouch() const { return simulateTouch_; }

 private:
  struct Slot {
    Touch touch;
    Vec2 frameStart;  // position when the frame began
  };
  static bool valid(int button) { return button >= 0 && button < kMouseButtons; }
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  Slot* slot(int fingerId);
  const Slot* slot(int fingerId) const;
  bool mustWait(const InputEvent& e) const;
  bool touchMustWait(InputEvent::Type type, int fingerId) const;
  void applyOne(const InputEvent& e);
  void applyTouch(InputEvent::Type type, int fingerId, Vec2 position);
  void finishFrame();

  std::vector<Slot> slots_;
  std::vector<Touch> touches_;  // the view of slots_ handed out
  Vec2 mousePosition_;
  std::array<bool, kMouseButtons> mouseHeld_{}, mousePressed_{}, mouseReleased_{};
  Vec2 wheel_;
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  std::array<bool, kKeys> keyHeld_{}, keyPressed_{}, keyReleased_{};
  bool simulateTouch_ = true;
};

}  // namespace tp
