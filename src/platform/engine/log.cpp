#include "platform/engine/log.h"

#include <cstdio>
#include <mutex>

namespace tp {
namespace {
std::mutex g_mutex;
LogCapture* g_capture = nullptr;
LogLevel g_minimum = LogLevel::Info;

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

namespace log {
void write(LogLevel level, std::string_view line) {
  std::lock_guard lock(g_mutex);
  if (g_capture) {
    g_capture->add(level, line);
    if (!g_capture->echo_) return;
  }
  if (level < g_minimum) return;
  std::fprintf(stderr, "[%s] %.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
}
void info(std::string_view line) { write(LogLevel::Info, line); }
void warning(std::string_view line) { write(LogLevel::Warning, line); }
void error(std::string_view line) { write(LogLevel::Error, line); }
void setMinimumLevel(LogLevel level) {
  std::lock_guard lock(g_mutex);
  g_minimum = level;
}
}  // namespace log

LogCapture::LogCapture(bool echo) : echo_(echo) {
  std::lock_guard lock(g_mutex);
  previous_ = g_capture;
  g_capture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard lock(g_mutex);
  g_capture = previous_;
}

void LogCapture::add(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(g_mutex);
  return lines_;
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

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
