// The maze bot killed again and again right after it completes a level, at a random
// flower of a random level: every completion stored its award and the next level
// together, so each start goes on from the next level and no level is paid twice.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "support/run_app.h"
#include "support/temp_dir.h"

namespace {

TEST(AwardKillLong, AHundredAndFiftyKillsAfterCompletionsPayEachLevelOnce) {
  testing_support::TempDir dir;
  const std::string data = dir.file("data");
  std::mt19937 rng(13);
  int level = 1, points = 0;
  for (int kill = 0; kill < 150; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    const int flower = std::uniform_int_distribution<int>(1, 12)(rng);
    // Verbose: the flowers' line is a game diagnostic, kept off the terminal otherwise.
    const std::string out = testing_support::killAppAtLine(
        TWINPLAY_BINARY,
        {"maze", "--autoplay", "--levels", "1000", "--headless", "--frames", "20000", "--seed",
         std::to_string(kill), "--network", "off", "--data-dir", data, "--verbose"},
        "Floweron", flower);
    ASSERT_NE(out.find("Floweron"), std::string::npos) << "no level was completed";
    tp::LogCapture quiet;
    auto store = tp::PrefStore::open(data + "/prefs.db");
    const int nowLevel = store->getInt("LVL"), nowPoints = store->getInt("POINTS");
    // Killed in the first completed level, or past its panel on a later one: the points
    // grew exactly when the level did.
    EXPECT_GT(nowLevel, level) << "a completed level was not stored";
    EXPECT_GT(nowPoints, points);
    if (::testing::Test::HasFailure()) return;
    level = nowLevel;
    points = nowPoints;
  }
}

}  // namespace
