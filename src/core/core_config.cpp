#include "core/core.h"
#include "tower/game_config.h"

// Constant-initialised, so it holds the defaults before any other static initialiser runs.
gameConfig Core::Config;
