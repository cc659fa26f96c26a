#pragma once
// Diagnostic log: info, warning and error lines to stderr, never shown to the player.
// Tests capture the lines with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

enum class LogLevel { Info, Warning, Error };

namespace log {
void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);
void write(LogLevel level, std::string_view line);
// Lines below this level are dropped (the default keeps everything).
void setMinimumLevel(LogLevel level);
}  // namespace log

struct LogLine {
  LogLevel level;
  std::string text;
};

// While alive, collects every log line (and keeps them off stderr unless `echo` is set).
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  bool contains(std::string_view fragment) const;
  int count(std::string_view fragment) const;
  int countAtLevel(LogLevel level) const;
  void clear();

 private:
  friend void log::write(LogLevel, std::string_view);
  void add(LogLevel level, std::string_view text);
  bool echo_;
  LogCapture* previous_;
  std::vector<LogLine> lines_;
};

}  // namespace tp
