#include "scenes/app_log.h"

// No log file: the data directory is on IndexedDB, where each line would copy the whole
// file again. The page keeps the latest lines on window.twinplay, and the browser's
// console shows its warnings and errors (pre.js).
tp::LogOutputs appLogOutputs(const tp::DataDir&, bool verbose) {
  tp::LogOutputs outputs;
  if (!verbose) outputs.terminal = userMustSee;
  return outputs;
}
