#include "platform/engine/log_fold.h"

#include <optional>

namespace tp {
namespace {

std::string keyOf(LogLevel level, std::string_view text, const std::source_location& where) {
  std::string key(where.file_name());
  key += ':' + std::to_string(where.line()) + ':' + std::to_string(static_cast<int>(level)) + ':';
  key += text;
  return key;
}

}  // namespace

std::vector<FoldedLine> LogFolder::admit(LogLevel level, std::string_view text, std::source_location where,
                                         double now) {
  std::vector<FoldedLine> out;
  std::optional<FoldedLine> line;
  std::string key = keyOf(level, text, where);
  auto it = open_.find(key);
  if (it == open_.end()) {
    line = FoldedLine{level, std::string(text), where, 0};
    open_.emplace(std::move(key), Pending{*line, now});
  } else if (Pending& p = it->second; now - p.windowStart < window_) {
    ++p.line.repeats;
  } else {
    // A second is over and the text goes on: one line for the writes it held and this one.
    line = p.line;
    line->repeats += p.line.repeats > 0 ? 1 : 0;
    p.line.repeats = 0;
    p.windowStart = now;
  }
  // Counts of texts gone quiet are let out a few times a second, not on every line.
  if (now - lastExpiry_ >= window_ / 4) expire(now, out);
  if (line) out.push_back(std::move(*line));
  return out;
}

void LogFolder::expire(double now, std::vector<FoldedLine>& out) {
  lastExpiry_ = now;
  // A text still being written renews its window when it comes; one is let out only
  // after a whole second more, so that a going-on text keeps to its one line a second.
  for (auto it = open_.begin(); it != open_.end();) {
    if (now - it->second.windowStart < 2 * window_) {
      ++it;
      continue;
    }
    if (it->second.line.repeats > 0) out.push_back(it->second.line);
    it = open_.erase(it);
  }
}

std::vector<FoldedLine> LogFolder::drain() {
  std::vector<FoldedLine> out;
  for (auto& [key, p] : open_)
    if (p.line.repeats > 0) out.push_back(p.line);
  open_.clear();
  return out;
}

}  // namespace tp
