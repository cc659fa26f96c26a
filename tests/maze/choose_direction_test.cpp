/*
 * Pins down the rules by which the level walk picks a direction, steps to a neighbour and looks up
 * cells. Small hand-made grids replace the generated one, and the generator's methods are called
 * directly, with no frames run. Since the choice is random, each case draws many times and
 * compares the set of outcomes with the expected set.
 */
#include <gtest/gtest.h>

#include <set>

#include "maze_fixture.h"

namespace {

using D = Direction;

struct Case {
  const char* name;
  int prevDir;
  std::vector<std::string> grid;  // the walk stands at (2, 2)
  std::set<int> expected;         // every outcome that must turn up, and nothing else
};

// Builds a 5 by 5 grid around (2, 2), with the side walls added to the upper and lower rows. For
// example, up = ".#." becomes "#.#.#", which puts a wall at (2, 1), the Up neighbour.
std::vector<std::string> around(const char* up, const char* row, const char* down) {
  return {"#####", std::string("#") + up + "#", row, std::string("#") + down + "#", "#####"};
}

class ChooseDirectionRules : public ::testing::TestWithParam<Case> {};

TEST_P(ChooseDirectionRules, OutcomesMatchTheBlockedNeighbours) {
  const Case& c = GetParam();
  tp::World world;
  mapGenerator& g = world.create("Maze").add<mapGenerator>();
  maze_test::loadGrid(g, c.grid);
  std::set<int> seen;
  tp::Random::seed(17);
  // With four equally likely outcomes, the chance of missing a given one in 400 draws is 0.75 to
  // the power 400, so a missing outcome means the rule changed. The fixed seed makes the result
  // repeatable.
  for (int i = 0; i < 400; ++i) {
    // Position and last direction are set again before each draw, so that all draws start from the
    // same state.
    g.cp = POS(2, 2);
    g.PrevDir = c.prevDir;
    seen.insert(static_cast<int>(g.ChooseDirection()));
  }
  EXPECT_EQ(seen, c.expected);
}

// Neighbours of (2, 2): Up is (2, 1), Down (2, 3), Left (1, 2), Right (3, 2).
const std::vector<std::string> kOpen = around("...", "#...#", "...");
const std::vector<std::string> kUpShut = around(".#.", "#...#", "...");
const std::vector<std::string> kDownShut = around("...", "#...#", ".#.");
const std::vector<std::string> kUpDownShut = around(".#.", "#...#", ".#.");
const std::vector<std::string> kLeftShut = around("...", "##..#", "...");
const std::vector<std::string> kRightShut = around("...", "#..##", "...");
const std::vector<std::string> kSidesShut = around("...", "##.##", "...");
const std::vector<std::string> kAllButUpShut = around("...", "##.##", ".#.");

// After a sideways move the walk turns up or down, and after a vertical one left or right. When
// both turns are blocked, all four directions come up, walls included: with the sides shut, 0 and
// 1 (Left and Right) are still expected after Down.
INSTANTIATE_TEST_SUITE_P(
    Rules, ChooseDirectionRules,
    ::testing::Values(
        Case{"AfterLeftTurnsUpOrDown", int(D::Left), kOpen, {int(D::Up), int(D::Down)}},
        Case{"AfterRightTurnsUpOrDown", int(D::Right), kOpen, {int(D::Up), int(D::Down)}},
        Case{"AfterRightWithUpBlockedGoesDown", int(D::Right), kUpShut, {int(D::Down)}},
        Case{"AfterLeftWithDownBlockedGoesUp", int(D::Left), kDownShut, {int(D::Up)}},
        Case{"AfterLeftBothBlockedAnyOfFour", int(D::Left), kUpDownShut, {0, 1, 2, 3}},
        Case{"AfterUpTurnsLeftOrRight", int(D::Up), kOpen, {int(D::Left), int(D::Right)}},
        Case{"AfterDownWithLeftBlockedGoesRight", int(D::Down), kLeftShut, {int(D::Right)}},
        Case{"AfterUpWithRightBlockedGoesLeft", int(D::Up), kRightShut, {int(D::Left)}},
        Case{"AfterDownBothBlockedAnyOfFour", int(D::Down), kSidesShut, {0, 1, 2, 3}},
        Case{"AfterNoneAnyOfFourUntested", int(D::None), kSidesShut, {0, 1, 2, 3}},
        // The first choice draws 0..4 until the step is free; None steps like Down.
        Case{"FirstChoiceOnlyFreeSteps", -1, kSidesShut, {int(D::Up), int(D::Down), int(D::None)}},
        Case{"FirstChoiceNoneNeedsDownFree", -1, kAllButUpShut, {int(D::Up)}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SimulateNextPos, StepsByTheGridRuleAndIgnoresTheGrid) {
  tp::World world;
  mapGenerator& g = world.create("Maze").add<mapGenerator>();
  struct Step {
    int dir;
    int x, z;
  };
  // Any value above 3 steps like Down, so both 4 and 9 go from (5, 5) to (5, 6). The start has
  // both flags set to show that the result does not inherit them.
  for (Step s : {Step{0, 4, 5}, Step{1, 6, 5}, Step{2, 5, 4}, Step{3, 5, 6}, Step{4, 5, 6}, Step{9, 5, 6}}) {
    const POS n = g.SimulateNextPos(POS(5, 5, true, true), static_cast<Direction>(s.dir));
    EXPECT_EQ(n.x, s.x) << s.dir;
    EXPECT_EQ(n.z, s.z) << s.dir;
    EXPECT_FALSE(n.filled);
    EXPECT_FALSE(n.done);
  }
}

TEST(CellLookups, AnswerFromTheFirstMatchingCellAndFalseOffTheGrid) {
  tp::World world;
  mapGenerator& g = world.create("Maze").add<mapGenerator>();
  maze_test::loadGrid(g, {"###", "#.#", "#x#", "###"});
  EXPECT_TRUE(g.IsPathPosition(1, 1));
  EXPECT_FALSE(g.IsPathPosition(1, 2));
  EXPECT_TRUE(g.PositionIsBlocked(POS(0, 0)));
  EXPECT_FALSE(g.PositionIsBlocked(POS(1, 2)));
  EXPECT_TRUE(g.PositionAlreadyDone(POS(1, 1)));
  // Off the grid both lookups say false, so "not blocked" does not mean that a cell exists there.
  // This grid spans x 0 to 2 and z 0 to 3.
  for (POS off : {POS(-1, 1), POS(3, 1), POS(1, 9)}) {
    EXPECT_FALSE(g.PositionIsBlocked(off));
    EXPECT_FALSE(g.PositionAlreadyDone(off));
  }
  // Cell (1, 2) was loaded from 'x' with neither flag set, so the change in the answer comes from
  // this call.
  g.MarkAsFilled(1, 2);
  EXPECT_TRUE(g.PositionIsBlocked(POS(1, 2)));
  g.MarkAsDone(1, 2);  // the lookups read flags only; the walk never marks a wall done
  EXPECT_TRUE(g.IsPathPosition(1, 2));
}

}  // namespace
