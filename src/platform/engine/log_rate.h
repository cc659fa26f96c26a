#pragma once
// A cap on how many lines one output of the log takes per second, after folding: a
// flood of distinct lines (a bad loop, a hostile store) can neither bury the terminal
// nor push the start of the run out of the log file. What goes over the cap is counted,
// and the count goes out as one line when the next second starts or the log ends.
#include <optional>
#include <string>

namespace tp {

class LogRate {
 public:
  explicit LogRate(int linesPerSecond) : perSecond_(linesPerSecond) {}

  // Whether a line written at `now` (seconds, never going back) may go out. When it
  // opens a new second after lines were dropped, `dropped` receives the line saying so,
  // to go out first.
  bool admit(double now, std::optional<std::string>& dropped);
  // The line for lines dropped and not yet reported, at the end of the log.
  std::optional<std::string> drain();

 private:
  std::optional<std::string> droppedLine();

  int perSecond_;
  double second_ = -1;
  int used_ = 0;
  long long dropped_ = 0;
};

}  // namespace tp
