/*
 * Plays both games in this process under seeded random input, stopping at the first broken rule.
 * Afterwards it checks that the input pressed buttons and changed scenes, since a run that did
 * neither would prove little.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/log.h"
#include "robustness/fuzz_frames.h"
#include "robustness/input_fuzz.h"

namespace {

struct FuzzCase {
  const char* game;
  std::uint64_t seed;
};

void PrintTo(const FuzzCase& c, std::ostream* os) { *os << c.game << " seed " << c.seed; }

class InputFuzzTest : public ::testing::TestWithParam<FuzzCase> {};

// Random input in bursts over both games; every rule is checked after each frame.
TEST_P(InputFuzzTest, KeepsEveryRuleUnderRandomInput) {
  tp::LogCapture log;
  robustness::InputFuzz fuzz(GetParam().game, GetParam().seed);
  // Stops here on a broken rule, because the counts below mean nothing for a run that was cut
  // short.
  ASSERT_TRUE(fuzz.run(robustness::fuzzFrames(10000)));
  EXPECT_GT(fuzz.buttonPresses(), 0);
  EXPECT_GT(fuzz.sceneLoads(), 1) << "the random presses never changed the scene";
}

INSTANTIATE_TEST_SUITE_P(BothGames, InputFuzzTest,
                         ::testing::Values(FuzzCase{"maze", 11}, FuzzCase{"maze", 12}, FuzzCase{"tower", 21},
                                           FuzzCase{"tower", 22}),
                         [](const auto& info) {
                           // Gives names such as maze_seed11.
                           return std::string(info.param.game) + "_seed" + std::to_string(info.param.seed);
                         });

}  // namespace
