#include "scenes/app_log.h"

// The page keeps the log: every line reaches it (pre.js keeps the latest ones on
// window.twinplay and shows the browser's console the warnings and errors). No log file:
// the data directory is on IndexedDB, where every line would copy the whole file again.
tp::LogOutputs appLogOutputs(const tp::DataDir&, bool) { return {}; }
