#pragma once
// A timeline of input events for headless tests, demos and the autoplay bots. Frames
// count from the frame in which the script starts playing (0). Played events take the
// same path as the window's events, so phases and movements come out the same.
//
//   InputScript s;
//   s.swipe({100, 200}, {100, 400}, 6).wait(10).keyDown(Key::Escape);
//   input.play(s);
#include <vector>

#include "platform/input/input_event_writer.h"

namespace tp {

class InputScript : public InputEventWriter<InputScript> {
 public:
  struct Timed {
    int frame;
    InputEvent event;
  };

  // Later events go at `frame`.
  InputScript& at(int frame);
  // Later events go `frames` frames after the current one.
  InputScript& wait(int frames) { return at(cursor_ + frames); }
  int cursor() const { return cursor_; }

  // A finger that begins at `from` in the current frame, moves in `frames` even steps,
  // one per frame, and lifts at `to` in the frame after the last step. Later events go
  // in the frame after the lift.
  InputScript& swipe(Vec2 from, Vec2 to, int frames, int fingerId = 0);
  // A finger that stays still at `from` for `holdFrames`, then goes to `to` in
  // `dragFrames` steps and lifts in the frame after.
  InputScript& holdAndDrag(Vec2 from, int holdFrames, Vec2 to, int dragFrames, int fingerId = 0);
  // The same as swipe, with the mouse and its left button.
  InputScript& mouseDrag(Vec2 from, Vec2 to, int frames);
  // Down in the current frame, up in the next; later events go after the up.
  InputScript& keyPress(Key k);

  // In the order they happen (events of one frame in the order they were written).
  std::vector<Timed> timeline() const;
  // Frames from the start to the frame after the last event.
  int length() const;

 private:
  friend class InputEventWriter<InputScript>;
  void push(const InputEvent& e) { events_.push_back({cursor_, e}); }
  // Moves of the finger, or of the mouse when `fingerId` is null.
  void steps(Vec2 from, Vec2 to, int frames, const int* fingerId);

  std::vector<Timed> events_;
  int cursor_ = 0;
};

}  // namespace tp
