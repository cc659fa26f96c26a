// The app in a real window under a virtual X server, asked to quit as the desktop asks
// (SIGTERM, which the window system turns into the same quit as the close button): the
// window goes at once, and what the run must leave behind is still written after it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/app_window.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

namespace {

// One case a game, so that the two windows run side by side.
class QuitInWindow : public testing::TestWithParam<const char*> {};

TEST_P(QuitInWindow, ClosesWithTheSavedDataTheReportAndTheLastFrameWritten) {
  const auto xvfb = testing_support::findProgram("Xvfb");
  const auto xdotool = testing_support::findProgram("xdotool");
  if (!xvfb || !xdotool) GTEST_SKIP() << "Xvfb and xdotool are needed for a real window";
  const char* game = GetParam();
  testing_support::VirtualDisplay display;
  std::string why;
  ASSERT_TRUE(display.start(*xvfb, "1024x1024x24", why)) << why;
  testing_support::TempDir dir;
  const std::string report = dir.file("report.json"), shot = dir.file("last.png");
  auto app = testing_support::startAppOnDisplay(TWINPLAY_BINARY,
                                                {game, "--network", "off", "--data-dir", dir.file("data"), "--report",
                                                 report, "--screenshot", shot},
                                                display.display());
  ASSERT_TRUE(testing_support::waitForAppWindow(*xdotool, display.display())) << "the app's window never showed";
  std::this_thread::sleep_for(std::chrono::seconds(4));  // the splash has opened the game
  int pid = 0;
  std::ifstream(dir.file("data") + "/twinplay.lock") >> pid;
  ASSERT_GT(pid, 0) << "the lock file names the app's process";
  kill(pid, SIGTERM);
  if (app.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    kill(pid, SIGKILL);
    FAIL() << "the app went on running";
  }
  const testing_support::AppRun run = app.get();
  EXPECT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);

  std::ifstream in(report);
  const nlohmann::json written = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(written.is_object()) << "no report";
  EXPECT_EQ(written["game"], game);
  EXPECT_TRUE(written["store"].contains("SOUND_ON")) << "the game's stored settings are in the report";
  std::ifstream png(shot, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 1000u) << "the last frame was written after the window went";
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

INSTANTIATE_TEST_SUITE_P(Games, QuitInWindow, testing::Values("maze", "tower"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
