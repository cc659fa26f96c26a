/*
 * Runs the app with challenge codes and the daily maze on its command line. Bad input must end the
 * run with exit code 2 and a reason before anything is written to disk. Good input is checked
 * through the JSON report, whose grid must match the seed and size that were asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/challenge_code.h"
#include "core/daily_maze.h"
#include "support/run_app.h"
#include "support/temp_dir.h"

namespace {

using testing_support::runApp;
using testing_support::TempDir;

// With exceptions turned off in the parser, a missing or broken report gives a discarded value
// instead of throwing here.
nlohmann::json readJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// The count and the time are the same in each code, so codes made here differ only by seed and
// size.
ChallengeCode mazeCode(std::uint32_t seed, int x, int z) {
  ChallengeCode c;
  c.seed = seed;
  c.sizeX = x;
  c.sizeZ = z;
  c.count = 12;
  c.tenths = 345;
  return c;
}

TEST(ChallengeCli, ABadCodeIsRefusedWithItsReasonAndNothingRuns) {
  // Well formed but too large: 15 is refused as the second size, though the next test opens a maze
  // of 15 x 14.
  ChallengeCode tooBig = mazeCode(1, 10, 15);
  std::string typo = challengeCodeText(mazeCode(1, 10, 8));
  // Swaps in a letter that is sure to differ from the one there, and keeps the length, so the code
  // is wrong by a single character.
  typo[2] = typo[2] == 'A' ? 'B' : 'A';
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // Each row holds the arguments under test and a piece of the message expected. 2027-02-30 has
  // the right shape but is no real day; 1999-12-31 is real but one day before the accepted range.
  const std::vector<Case> cases = {
      {{"--challenge", typo}, "Check the code"},
      {{"--challenge", "HELLO;rm -rf"}, "\";\" is not in a challenge code"},
      {{"--challenge", ""}, "Type or paste a challenge code"},
      {{"--challenge", challengeCodeText(tooBig)}, "maze of 10 x 15"},
      {{"--challenge", challengeCodeText(mazeCode(1, 10, 8)), "--daily"}, "give one"},
      {{"--daily", "--autoplay"}, "not a challenge or the maze of the day"},
      {{"--daily", "--today", "2027-02-30"}, "must be a date YYYY-MM-DD"},
      {{"--daily", "--today", "1999-12-31"}, "from 2000 to 2999"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so a data directory found below can't be left over from an
    // earlier one.
    TempDir dir;
    std::vector<std::string> args = c.args;
    // --data-dir stands last because its value is pushed right after the loop.
    for (const char* a : {"--headless", "--frames", "5", "--network", "off", "--data-dir"}) args.emplace_back(a);
    args.push_back(dir.file("data"));
    const auto run = runApp(TWINPLAY_BINARY, args);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir.file("data"))) << "a refused run made its data directory";
  }
}

TEST(ChallengeCli, ACodeOpensItsMazeWithoutTouchingTheLevelAndTheDailyOfAFixedDate) {
  TempDir dir;
  // The sides differ, so a swap of the two would show: sizeX must be 15 and the report must hold
  // 14 rows.
  const ChallengeCode code = mazeCode(0xc0ffee, 15, 14);
  const std::string report = dir.file("r.json");
  auto run = runApp(TWINPLAY_BINARY, {"--challenge", challengeCodeText(code), "--headless", "--frames", "240",
                                      "--network", "off", "--data-dir", dir.file("data"), "--report", report});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  nlohmann::json r = readJson(report);
  EXPECT_EQ(r["grid"]["seed"], code.seed);
  EXPECT_EQ(r["grid"]["sizeX"], 15);
  EXPECT_EQ(r["grid"]["rows"].size(), 14u);
  EXPECT_EQ(r["special"]["playing"], "challenge");

  // Lower case, without its dashes, as a friend might type it; the same grid.
  std::string typed;
  // tolower is undefined for negative values, hence the cast to unsigned char first.
  for (char ch : challengeCodeText(code))
    if (ch != '-') typed += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const std::string again = dir.file("again.json");
  run = runApp(TWINPLAY_BINARY, {"--challenge", typed, "--headless", "--frames", "240", "--network", "off",
                                 "--data-dir", dir.file("data"), "--report", again});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(readJson(again)["grid"], r["grid"]);

  const std::string day = dir.file("day.json");
  run = runApp(TWINPLAY_BINARY, {"--daily", "--today", "2027-01-03", "--headless", "--frames", "240", "--network",
                                 "off", "--data-dir", dir.file("data"), "--report", day});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  r = readJson(day);
  EXPECT_EQ(r["grid"]["seed"], daily::seedOf(daily::dayNumber(2027, 1, 3)));
  EXPECT_EQ(r["grid"]["sizeX"], daily::kSizeX);
  EXPECT_EQ(r["special"]["playing"], "daily");
  // The three runs share one data directory, so 0 also shows that neither challenge run paid
  // anything.
  EXPECT_EQ(r["store"]["POINTS"], 0) << "nothing is paid before the daily is finished";
}

}  // namespace
