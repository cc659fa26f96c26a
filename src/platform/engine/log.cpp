/*
 * Carries each log line from its call site to the log file and stderr. A line passes the active
 * capture, the minimum level and the folder, and what the folder lets out is escaped and
 * rate-limited for each output. Sessions swap the outputs and captures intercept lines ahead of
 * them, all through globals under one mutex.
 */
#include "platform/engine/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/engine/log_escape.h"
#include "platform/engine/log_file.h"
#include "platform/engine/log_rate.h"

namespace tp {
namespace {
// Guards the globals below and the captured lines. The helpers in this namespace that use them
// expect it to be held already; it isn't recursive, so none of them may lock it or log.
std::mutex g_mutex;
LogCapture* g_capture = nullptr;
LogLevel g_minimum = LogLevel::Info;
LogFolder g_folder;
std::unique_ptr<LogFile> g_file;
std::function<bool(const LogRecord&)> g_terminal;

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

// Steady time, so that setting the system clock can't stretch or shrink the folding and rate
// windows.
double secondsNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// UTC with milliseconds, so that lines of two runs (and of other programs) line up.
std::string timestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
  return text;
}

// Generous for a run's diagnostics; a flood goes over it within a second.
constexpr int kLinesPerSecond = 1000;
// One limiter per output: lines the terminal rule turns away use up nothing of the terminal's
// allowance.
LogRate g_fileRate{kLinesPerSecond};
LogRate g_terminalRate{kLinesPerSecond};

void toFile(const std::string& text) { g_file->append(timestamp() + " " + text); }
void toTerminal(const std::string& text) { std::fputs(text.c_str(), stderr); }
std::string droppedText(const std::string& note) { return "[warning] " + note + "\n"; }

// The file gets every level that reaches this point; the session's rule narrows the terminal only.
// Escaping comes after folding, so the rule sees the text as it was written.
void emit(const FoldedLine& line) {
  std::string text = "[" + std::string(prefix(line.level)) + "] " + escapeControls(line.text);
  // A text written five times within a second goes out once at first, then, when it has gone
  // quiet, again with "repeated 4 times".
  if (line.repeats > 0) text += " (repeated " + std::to_string(line.repeats) + " times)";
  text += '\n';
  const double now = secondsNow();
  std::optional<std::string> dropped;
  if (g_file) {
    const bool admitted = g_fileRate.admit(now, dropped);
    if (dropped) toFile(droppedText(*dropped));
    if (admitted) toFile(text);
  }
  if (!g_terminal || g_terminal(LogRecord{line.level, line.text, line.where})) {
    // Clears the file's note, which must not turn up on the terminal as well.
    dropped.reset();
    const bool admitted = g_terminalRate.admit(now, dropped);
    if (dropped) toTerminal(droppedText(*dropped));
    if (admitted) toTerminal(text);
  }
}

// The folds go first, since writing them passes the limiters and may add to the dropped counts
// drained after them.
void drainFolds() {
  for (const FoldedLine& line : g_folder.drain()) emit(line);
  if (auto dropped = g_terminalRate.drain()) toTerminal(droppedText(*dropped));
  if (auto dropped = g_fileRate.drain(); dropped && g_file) toFile(droppedText(*dropped));
}
}  // namespace

namespace log {
void write(LogLevel level, std::string_view line, std::source_location where) {
  std::lock_guard lock(g_mutex);
  if (g_capture) {
    // Captured ahead of the level check, so a capture also sees lines below the minimum.
    g_capture->add(level, line);
    if (!g_capture->echo_) return;
  }
  if (level < g_minimum) return;
  // May yield nothing (a repeat being held) or several lines: expired counts of other texts come
  // before this one.
  for (const FoldedLine& out : g_folder.admit(level, line, where, secondsNow())) emit(out);
}
void info(std::string_view line, std::source_location where) { write(LogLevel::Info, line, where); }
void warning(std::string_view line, std::source_location where) { write(LogLevel::Warning, line, where); }
void error(std::string_view line, std::source_location where) { write(LogLevel::Error, line, where); }
// Repeats already held by the folder still go out, as the level is checked before folding.
void setMinimumLevel(LogLevel level) {
  std::lock_guard lock(g_mutex);
  g_minimum = level;
}
}  // namespace log

LogSession::LogSession(LogOutputs outputs) {
  std::unique_ptr<LogFile> file;
  if (!outputs.file.empty()) {
    // Opened before taking the lock, so a slow disk doesn't hold up other threads' logging. On
    // failure the session goes on without a file.
    file = LogFile::open(outputs.file, outputs.fileLimit, &fileError_);
    if (!file) fileError_ = "the log can't be written to " + outputs.file.string() + ": " + fileError_;
  }
  std::lock_guard lock(g_mutex);
  drainFolds();  // what came before goes out the old way
  // Each session counts its own seconds.
  g_fileRate = LogRate{kLinesPerSecond};
  g_terminalRate = LogRate{kLinesPerSecond};
  g_file = std::move(file);
  g_terminal = std::move(outputs.terminal);
}

LogSession::~LogSession() {
  std::lock_guard lock(g_mutex);
  // Must come before the outputs are reset, or the held counts would miss the file.
  drainFolds();
  g_file.reset();
  g_terminal = nullptr;
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
  std::lock_guard lock(g_mutex);
  // Captures nest: the innermost alone receives lines, and its end puts the outer one back, so
  // they must end in reverse order of creation.
  previous_ = g_capture;
  g_capture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard lock(g_mutex);
  g_capture = previous_;
}

// Takes no lock because write() calls it with the mutex held.
void LogCapture::add(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(g_mutex);
  return lines_;
}

// Leaves the locking to count(); taking the mutex here too would deadlock.
bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: a fragment found twice in one line adds one.
int LogCapture::count(std::string_view fragment) const {
  std::lock_guard lock(g_mutex);
  int n = 0;
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

int LogCapture::countAtLevel(LogLevel level) const {
  std::lock_guard lock(g_mutex);
  int n = 0;
  for (const auto& l : lines_)
    if (l.level == level) ++n;
  return n;
}

void LogCapture::clear() {
  std::lock_guard lock(g_mutex);
  lines_.clear();
}

}  // namespace tp
