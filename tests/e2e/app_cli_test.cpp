/*
 * Runs the built program as a separate process and judges it by its exit code, its output and the
 * JSON report it writes. Stored data passes from one run to the next only through the data
 * directory on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/run_app.h"
#include "support/temp_dir.h"

namespace {

using testing_support::runApp;
using testing_support::TempDir;

nlohmann::json readJson(const std::string& path) {
  std::ifstream in(path);
  // With exceptions turned off, a missing or broken file gives a discarded value instead of a
  // throw, and the is_object check then fails with the program's output.
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(AppCli, HeadlessRunReportsTheFirstRunDefaultsAndASecondRunKeepsThem) {
  TempDir dir;
  const std::string data = dir.file("data"), first = dir.file("first.json"), second = dir.file("second.json");
  auto run = runApp(TWINPLAY_BINARY, {"--headless", "--frames", "200", "--data-dir", data, "--report", first});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto report = readJson(first);
  ASSERT_TRUE(report.is_object()) << run.output;
  EXPECT_EQ(report["game"], "maze");
  EXPECT_EQ(report["frames"], 200);
  // A reference into the first report, so the second one goes into its own variable and leaves
  // this valid.
  const auto& store = report["store"];
  for (const char* key : {"INSTALLDATE", "SOUND_ON", "PREVAD", "REWARD_STATUS", "REWARD_TYPE", "SKIN", "SKIN0", "POINTS"})
    EXPECT_TRUE(store.contains(key)) << key;
  EXPECT_EQ(store["SOUND_ON"], 1);
  EXPECT_EQ(store["SKIN0"], 1);
  EXPECT_EQ(store["REWARD_TYPE"], 1);

  run = runApp(TWINPLAY_BINARY, {"--headless", "--frames", "200", "--data-dir", data, "--report", second});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto again = readJson(second);
  // An unchanged INSTALLDATE shows that the second run read the saved store.
  for (const char* key : {"INSTALLDATE", "SOUND_ON", "PREVAD", "REWARD_STATUS", "REWARD_TYPE", "SKIN", "SKIN0", "POINTS"})
    EXPECT_EQ(again["store"][key], store[key]) << key;
}

TEST(AppCli, BadArgumentsExitWithTwoAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
  };
  for (const auto& c : {Case{{"chess"}}, Case{{"--frames", "-3"}}, Case{{"--network", "maybe"}},
                        Case{{"--no-such-flag"}}, Case{{"--seed", "abc"}}}) {
    auto run = runApp(TWINPLAY_BINARY, c.args);
    // The message uses the first argument, so a case needs at least one.
    EXPECT_EQ(run.exitCode, 2) << c.args[0] << ": " << run.output;
    EXPECT_FALSE(run.output.empty()) << c.args[0];
  }
}

TEST(AppCli, HelpListsTheOptions) {
  auto run = runApp(TWINPLAY_BINARY, {"--help"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--headless", "--frames", "--seed", "--data-dir", "--network", "--report", "--verbose"})
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

}  // namespace
