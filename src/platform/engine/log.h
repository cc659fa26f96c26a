#pragma once
// Diagnostic log: info, warning and error lines, never shown to the player.
//
// Every line is folded (log_fold.h: a text repeated within a second becomes one line
// with a count) and has its control characters escaped, then goes to the outputs of
// the LogSession alive: a log file, and the terminal (stderr) as far as the session's
// rule lets it. Without a session every line goes to the terminal.
// Tests capture the lines as written, unfolded, with LogCapture.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log_fold.h"

namespace tp {

namespace log {
void info(std::string_view line, std::source_location where = std::source_location::current());
void warning(std::string_view line, std::source_location where = std::source_location::current());
void error(std::string_view line, std::source_location where = std::source_location::current());
void write(LogLevel level, std::string_view line, std::source_location where = std::source_location::current());
// Lines below this level are dropped (the default keeps everything).
void setMinimumLevel(LogLevel level);
}  // namespace log

// One line as its call site wrote it.
struct LogRecord {
  LogLevel level;
  std::string_view text;
  std::source_location where;
};

struct LogOutputs {
  std::filesystem::path file;                   // empty: no log file
  std::uintmax_t fileLimit = 2 * 1024 * 1024;   // bytes in the file, and as many in the one moved aside
  // Which lines stderr shows (empty: all). Called under the log's lock: it must not log.
  std::function<bool(const LogRecord&)> terminal;
};

// While alive, the log writes to these outputs. At its end the open repeat counts are
// written and the file is closed. One at a time.
class LogSession {
 public:
  explicit LogSession(LogOutputs outputs);
  ~LogSession();
  LogSession(const LogSession&) = delete;
  LogSession& operator=(const LogSession&) = delete;

  // Why the log file can't be written; empty when it is (or none was asked for).
  const std::string& fileError() const { return fileError_; }

 private:
  std::string fileError_;
};

struct LogLine {
  LogLevel level;
  std::string text;
};

// While alive, collects every log line (and keeps them off the outputs unless `echo` is set).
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
  friend void log::write(LogLevel, std::string_view, std::source_location);
  void add(LogLevel level, std::string_view text);
  bool echo_;
  LogCapture* previous_;
  std::vector<LogLine> lines_;
};

}  // namespace tp
