/*
 * Picks a run's log outputs; a data directory in error gets no log file.
 */
#include "scenes/app_log.h"

tp::LogOutputs appLogOutputs(const tp::DataDir& dataDir, bool verbose) {
  tp::LogOutputs outputs;
  if (dataDir.error.empty()) outputs.file = dataDir.path / kLogFileName;
  if (!verbose) outputs.terminal = userMustSee;
  return outputs;
}
