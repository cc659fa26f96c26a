#pragma once
#include "scenes/app_options.h"

// Runs Twinplay: sets up the store and the platform systems, registers the scenes,
// opens the splash and runs the frame loop until a quit or the frame limit.
// Returns the process exit code.
int runApp(const AppOptions& options);
