#pragma once
// Starting a program the app does not wait for: by name on PATH, with an argument
// vector and no shell, so no argument can change what runs.
#include <string>
#include <vector>

namespace tp {

// Starts argv[0] with `argv`; a background thread reaps it when it ends. Empty on
// success, else why it could not start, in words that name what failed.
std::string spawnDetached(const std::vector<std::string>& argv);

}  // namespace tp
