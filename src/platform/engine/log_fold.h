#pragma once
// Folds repeated log lines, so that a line written every frame or for every cell costs
// one line a second. The first time a call site writes a text, the line goes out; the
// same text from the same place within the next second is only counted. Once that
// second is over, the count goes out as one line, the text with "(repeated N times)",
// where N is how many writes that one line stands for; the next second counts anew.
// Every write is thus accounted for: plain lines plus the N of every repeat line. The
// count of a text that stops comes out within two seconds, with the next line logged.
#include <source_location>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tp {

enum class LogLevel { Info, Warning, Error };

struct FoldedLine {
  LogLevel level;
  std::string text;
  std::source_location where;
  int repeats = 0;  // 0: the line itself; N: it stands for N writes of the text
};

class LogFolder {
 public:
  explicit LogFolder(double windowSeconds = 1.0) : window_(windowSeconds) {}

  // What is written now for a line logged at `now` (seconds, never going back): the
  // line, or nothing, and before it the counts of other texts whose second is over.
  std::vector<FoldedLine> admit(LogLevel level, std::string_view text, std::source_location where, double now);
  // Every count still open (at the end of the log).
  std::vector<FoldedLine> drain();

 private:
  struct Pending {
    FoldedLine line;
    double windowStart;
  };
  void expire(double now, std::vector<FoldedLine>& out);

  double window_;
  double lastExpiry_ = 0;
  std::unordered_map<std::string, Pending> open_;
};

}  // namespace tp
