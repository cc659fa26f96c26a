#pragma once
// Where a run of the app writes its log: everything to twinplay.log in the data
// directory, and to the terminal only the warnings and errors of the engine layer and
// the app shell, which a user must see (every line with --verbose).
#include "platform/app/data_dir.h"
#include "platform/engine/log.h"

tp::LogOutputs appLogOutputs(const tp::DataDir& dataDir, bool verbose);
