// The app in a real window under a virtual X server, taken away by another client: the
// run ends as a quit does, exit code 0 and the report written, instead of the X library
// ending the process with code 1.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/app_window.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

namespace {

struct Case {
  const char* name;
  const char* action;  // what the other client does to the window
};

// One case a way, so that the two windows run side by side.
class WindowTakenAway : public testing::TestWithParam<Case> {};

TEST_P(WindowTakenAway, EndsTheRunAsAQuitWithTheReportWritten) {
  const auto xvfb = testing_support::findProgram("Xvfb");
  const auto xdotool = testing_support::findProgram("xdotool");
  if (!xvfb || !xdotool) GTEST_SKIP() << "Xvfb and xdotool are needed for a real window";
  const Case& c = GetParam();
  testing_support::VirtualDisplay display;
  std::string why;
  ASSERT_TRUE(display.start(*xvfb, "640x1024x24", why)) << why;
  testing_support::TempDir dir;
  const std::string report = dir.file("report.json");
  auto app = testing_support::startAppOnDisplay(
      TWINPLAY_BINARY,
      {"maze", "--frames", "3000", "--network", "off", "--data-dir", dir.file("data"), "--report", report},
      display.display());
  ASSERT_TRUE(testing_support::waitForAppWindow(*xdotool, display.display())) << "the app's window never showed";
  // The game is in play when the other client acts on its window.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_TRUE(testing_support::xdotoolOn(*xdotool, display.display(), {"search", "--name", "^Twinplay$", c.action}));
  if (app.wait_for(std::chrono::seconds(40)) != std::future_status::ready) {
    // The lock file in its data directory names the app's process.
    int pid = 0;
    std::ifstream(dir.file("data") + "/twinplay.lock") >> pid;
    if (pid > 0) kill(pid, SIGKILL);
    FAIL() << "the app went on running";
  }
  const testing_support::AppRun run = app.get();
  EXPECT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
  EXPECT_NE(run.output.find("ending the run as a quit"), std::string::npos);
  std::ifstream in(report);
  const nlohmann::json written = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(written.is_object()) << "no report";
  EXPECT_GT(written["frames"].get<int>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowTakenAway,
                         testing::Values(Case{"window_destroyed", "windowclose"}, Case{"connection_killed", "windowkill"}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
