#include "scenes/app_log.h"

#include <string_view>

namespace {

// The source folder, found from this file's own place: ".../src/".
std::string_view sourceRoot() {
  static const std::string_view here = std::source_location::current().file_name();
  static const std::string_view root = here.substr(0, here.rfind("scenes/"));
  return root;
}

bool under(std::string_view file, std::string_view folder) {
  const std::string_view root = sourceRoot();
  return file.starts_with(root) && file.substr(root.size()).starts_with(folder);
}

}  // namespace

// Warnings and errors of the engine layer and the app shell report what a user can act
// on (the store, the data directory, the window, the GL context, the sound device,
// files named on the command line) and faults the engine caught in a game. The games'
// own diagnostic lines, at whatever level they write them, are for the log file.
bool userMustSee(const tp::LogRecord& record) {
  if (record.level == tp::LogLevel::Info) return false;
  const std::string_view file = record.where.file_name();
  return under(file, "platform/") || under(file, "scenes/");
}
