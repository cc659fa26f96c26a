#pragma once
// The app in a real window on a virtual display: started on a thread of its own, and
// watched with xdotool until its window shows.
#include <future>
#include <string>
#include <vector>

#include "support/run_app.h"

namespace testing_support {

// Runs `binary` with `args` on `display` (the X11 video driver), to its end.
std::future<AppRun> startAppOnDisplay(const std::string& binary, std::vector<std::string> args,
                                      const std::string& display);
// Runs xdotool with `args` on `display`; whether it succeeded.
bool xdotoolOn(const std::string& xdotool, const std::string& display, const std::vector<std::string>& args);
// Whether the app's window shows on `display` within ten seconds.
bool waitForAppWindow(const std::string& xdotool, const std::string& display);

}  // namespace testing_support
