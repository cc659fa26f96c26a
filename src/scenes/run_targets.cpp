/*
 * Checks the report and screenshot paths before a run, first for whether they can be written and
 * then against the app's own data files. Returns the first objection as text naming the option, or
 * an empty string.
 */
#include "scenes/run_targets.h"

#include <filesystem>

#include "platform/analytics/event_store.h"
#include "platform/app/data_dir.h"
#include "platform/app/data_dir_lock.h"
#include "platform/app/output_file.h"
#include "scenes/app_log.h"
#include "scenes/saved_data.h"

namespace {
namespace fs = std::filesystem;

// Every file the app keeps in its data directory.
bool isOwnFile(const fs::path& target, const fs::path& dataDir) {
  // Two stores with four endings make eight names: the empty ending is the store itself, the
  // others are SQLite's side files.
  for (const char* store : {kPrefsFileName, tp::AnalyticsEventStore::kFileName})
    for (const char* side : {"", "-wal", "-shm", "-journal"})
      if (tp::sameFile(target, dataDir / (std::string(store) + side))) return true;
  for (const char* log : {kLogFileName, kOlderLogFileName})
    if (tp::sameFile(target, dataDir / log)) return true;
  return tp::sameFile(target, dataDir / tp::DataDirLock::kFileName);
}

std::string refusedTarget(const char* option, const std::string& path, const AppOptions& options) {
  if (path.empty()) return {};
  if (const std::string problem = tp::outputFileProblem(path); !problem.empty())
    return std::string(option) + ": " + problem;
  const tp::DataDir dir = tp::dataDirPath(options.dataDir);
  // The comparison is made only when the data directory was resolved without an error.
  if (dir.error.empty() && isOwnFile(path, dir.path))
    return std::string(option) + ": " + path + " is one of the app's own saved data files; choose another file";
  return {};
}
}  // namespace

std::string refusedRunTargets(const AppOptions& options) {
  std::string why = refusedTarget("--report", options.reportPath, options);
  if (why.empty()) why = refusedTarget("--screenshot", options.screenshotPath, options);
  return why;
}
