#pragma once
// The files a run will write for the person who started it, checked before the run
// starts: a run never ends in an error it could have named at once.
#include <string>

#include "scenes/app_options.h"

// Why the report or the screenshot can't be written where asked (unwritable, a
// directory, or one of the app's own stores); empty when both can.
std::string refusedRunTargets(const AppOptions& options);
