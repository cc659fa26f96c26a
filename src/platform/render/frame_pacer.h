#pragma once
// Paces a window's frame loop to the display: each frame is due one refresh after the
// last was due. Where the swap waits for the display (vsync), that wait has used the
// frame's time and the next frame is due at once or nearly; a frame that presented
// nothing (a still screen) or a display without vsync waits here instead. A loop that
// fell more than a frame behind starts afresh rather than rushing to catch up.
//
//   FramePacer pacer;
//   for (;;) { frame(); std::this_thread::sleep_until(pacer.nextFrameAt(clock::now(), hz)); }
//
// A browser's animation-frame callback does this pacing itself and needs none.
#include <chrono>

namespace tp {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // When the next frame begins, for a frame that ended at `now`; `hz` is the display's
  // refresh rate (60 when it is not above 0).
  Clock::time_point nextFrameAt(Clock::time_point now, int hz);

 private:
  Clock::time_point due_{};
};

}  // namespace tp
