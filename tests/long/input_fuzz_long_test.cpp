/*
 * Runs the input fuzzer on each of the two games and requires that it finishes without a broken
 * rule.
 */
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "robustness/fuzz_frames.h"
#include "robustness/input_fuzz.h"

namespace {

// 10^5 frames a game by default; TWINPLAY_FUZZ_FRAMES=1000000 for the long mode.
class InputFuzzLong : public ::testing::TestWithParam<const char*> {};

TEST_P(InputFuzzLong, KeepsEveryRuleOverAHundredThousandFrames) {
  tp::LogCapture log;
  robustness::InputFuzz fuzz(GetParam(), 31);
  ASSERT_TRUE(fuzz.run(robustness::fuzzFrames(100000)));
  // More than one load shows that play got beyond the first scene.
  EXPECT_GT(fuzz.sceneLoads(), 1);
}

// Names each case after its game instead of its index.
INSTANTIATE_TEST_SUITE_P(BothGames, InputFuzzLong, ::testing::Values("maze", "tower"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
