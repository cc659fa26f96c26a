#pragma once
// Where a run of the app writes its log. On the desktop: everything to twinplay.log in
// the data directory, and to the terminal only the lines a user must see (every line
// with --verbose). In the browser the page takes the terminal's part and there is no
// log file.
#include "platform/app/data_dir.h"
#include "platform/engine/log.h"

// The log in the data directory, and the one it was moved to when it reached its limit.
inline constexpr const char* kLogFileName = "twinplay.log";
inline constexpr const char* kOlderLogFileName = "twinplay.log.1";

tp::LogOutputs appLogOutputs(const tp::DataDir& dataDir, bool verbose);

// The warnings and errors of the engine layer and the app shell.
bool userMustSee(const tp::LogRecord& record);
