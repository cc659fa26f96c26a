#include "platform/render/frame_pacer.h"

namespace tp {

FramePacer::Clock::time_point FramePacer::nextFrameAt(Clock::time_point now, int hz) {
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (hz > 0 ? hz : 60)));
  due_ += period;
  if (due_ + period < now) due_ = now;  // far behind (or the first frame): no burst of frames
  return due_;
}

}  // namespace tp
