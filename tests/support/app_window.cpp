/*
 * Runs the app against a chosen X display on a second thread while the caller's thread works
 * xdotool on the same display. Both go through runApp with DISPLAY replaced, so an inherited
 * display never gets in.
 */
#include "support/app_window.h"

#include <chrono>
#include <thread>

namespace testing_support {

std::future<AppRun> startAppOnDisplay(const std::string& binary, std::vector<std::string> args,
                                      const std::string& display) {
  // The async policy starts the thread at once, and the captures are copies because it outlives
  // this call. Destroying the returned future waits for the app to end.
  return std::async(std::launch::async, [binary, args = std::move(args), display] {
    return runApp(binary, args, {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11"});
  });
}

bool xdotoolOn(const std::string& xdotool, const std::string& display, const std::vector<std::string>& args) {
  // A program that couldn't be started has exit code -1 and so counts as a failure too.
  return runApp(xdotool, args, {"DISPLAY=" + display}).exitCode == 0;
}

bool waitForAppWindow(const std::string& xdotool, const std::string& display) {
  for (int i = 0; i < 100; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The anchors accept only a window with exactly this title.
    if (xdotoolOn(xdotool, display, {"search", "--onlyvisible", "--name", "^Twinplay$"})) return true;
  }
  return false;
}

}  // namespace testing_support
