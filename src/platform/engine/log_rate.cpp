/*
 * Counts lines per whole clock second rather than over a sliding one, so a burst across a boundary
 * may pass up to twice the cap.
 */
#include "platform/engine/log_rate.h"

#include <cmath>

namespace tp {

bool LogRate::admit(double now, std::optional<std::string>& dropped) {
  const double second = std::floor(now);
  if (second != second_) {
    // Assigned even when nothing was dropped: nullopt then clears an older report.
    dropped = droppedLine();
    second_ = second;
    used_ = 0;
  }
  if (used_ >= perSecond_) {
    ++dropped_;
    return false;
  }
  ++used_;
  return true;
}

std::optional<std::string> LogRate::drain() { return droppedLine(); }

std::optional<std::string> LogRate::droppedLine() {
  if (dropped_ == 0) return std::nullopt;
  std::string line = std::to_string(dropped_) + " log lines were dropped: more than " + std::to_string(perSecond_) +
                     " in a second";
  dropped_ = 0;
  return line;
}

}  // namespace tp
