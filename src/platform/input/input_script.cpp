/*
 * Gestures are written as single events at a cursor that at() and wait() move, and timeline()
 * later puts them in playing order. The composed gestures leave the cursor one frame past their
 * last event, so chained calls do not share a frame.
 */
#include "platform/input/input_script.h"

#include <algorithm>

namespace tp {

InputScript& InputScript::at(int frame) {
  cursor_ = std::max(0, frame);
  return *this;
}

void InputScript::steps(Vec2 from, Vec2 to, int frames, const int* fingerId) {
  for (int k = 1; k <= frames; ++k) {
    wait(1);
    // With y going from 200 to 400 in 6 frames, k = 3 gives 300 and k = 6 gives 400.
    const Vec2 p = from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames));
    if (fingerId)
      touchMove(*fingerId, p);
    else
      mouseMove(p);
  }
}

InputScript& InputScript::swipe(Vec2 from, Vec2 to, int frames, int fingerId) {
  return holdAndDrag(from, 0, to, frames, fingerId);
}

InputScript& InputScript::holdAndDrag(Vec2 from, int holdFrames, Vec2 to, int dragFrames, int fingerId) {
  touchBegin(fingerId, from);
  wait(std::max(0, holdFrames));
  steps(from, to, std::max(1, dragFrames), &fingerId);
  wait(1);
  touchEnd(fingerId, to);
  return wait(1);
}

InputScript& InputScript::mouseDrag(Vec2 from, Vec2 to, int frames) {
  mouseMove(from).mouseDown(0);
  steps(from, to, std::max(1, frames), nullptr);
  wait(1);
  mouseUp(0);
  return wait(1);
}

InputScript& InputScript::keyPress(Key k) {
  keyDown(k);
  wait(1);
  keyUp(k);
  return wait(1);
}

std::vector<InputScript::Timed> InputScript::timeline() const {
  std::vector<Timed> out = events_;
  // at() may move the cursor back, so the list can be out of order; the stable sort keeps a
  // frame's events as written.
  std::stable_sort(out.begin(), out.end(), [](const Timed& a, const Timed& b) { return a.frame < b.frame; });
  return out;
}

int InputScript::length() const {
  // Starting at -1 makes an empty script 0 frames long.
  int last = -1;
  for (const Timed& t : events_) last = std::max(last, t.frame);
  return last + 1;
}

}  // namespace tp
