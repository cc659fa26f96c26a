#pragma once
// Where a run of the app writes its log: everything to twinplay.log in the data
// directory, and to the terminal only what a user must see (every line with --verbose).
#include "platform/app/data_dir.h"
#include "platform/engine/log.h"

tp::LogOutputs appLogOutputs(const tp::DataDir& dataDir, bool verbose);

// The terminal's rule: warnings and errors from the engine layer and the app shell.
// Those report what a user can act on (the store, the data directory, the window, the
// GL context, the sound device, files named on the command line) and faults the engine
// caught in a game; the games' own diagnostic lines are for the log file.
bool userMustSee(const tp::LogRecord& record);
