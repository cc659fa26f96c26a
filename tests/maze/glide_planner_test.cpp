/*
 * Checks the planner that finds a list of glides covering all path cells, first on small hand-made
 * grids and then on generated levels. covers() replays a plan from the same start, so plans are
 * judged by their result and not by an exact list of moves.
 */
#include <gtest/gtest.h>

#include "core/core.h"
#include "maze/glide_planner.h"
#include "maze_fixture.h"

namespace {

using maze_test::gridOf;

TEST(GlidePlanner, GlidesStopBeforeWallsAndMovesRespectTheLastDirection) {
  const GlidePlanner p(gridOf({"######", "#....#", "#.##.#", "#....#", "######"}));
  const auto g = p.glide(1, 1, Direction::Right);
  EXPECT_EQ(g.x, 4);
  EXPECT_EQ(g.z, 1);
  // The start cell is not counted: gliding from x 1 to x 4 enters 2, 3 and 4.
  EXPECT_EQ(g.entered.size(), 3u);
  EXPECT_TRUE(p.glide(1, 1, Direction::Up).entered.empty());

  const auto moves = p.plan(1, 1, Direction::Left);
  EXPECT_TRUE(p.covers(1, 1, Direction::Left, moves));
  // Right, Down and Left still leave (1, 2) untouched, so the fourth glide is needed.
  EXPECT_EQ(moves.size(), 4u);  // once round the ring
  for (std::size_t i = 1; i < moves.size(); ++i) EXPECT_NE(moves[i], moves[i - 1]);
  EXPECT_NE(moves.front(), Direction::Left);
}

TEST(GlidePlanner, NothingToPlanOnADoneLevel) {
  const GlidePlanner p(gridOf({"###", "#.#", "###"}));
  // The start counts as covered, so a lone path cell needs no moves.
  EXPECT_TRUE(p.plan(1, 1, Direction::None).empty());
  EXPECT_TRUE(p.covers(1, 1, Direction::None, {}));
}

TEST(GlidePlanner, EveryGeneratedLevelCanBeCleared) {
  tp::installPrefs(tp::PrefStore::openInMemory());
  Core::InitStoredSettings();
  for (int level : {1, 13, 40, 61}) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
      tp::prefs().setInt("LVL", level);
      tp::Random::seed(seed * 31 + level);
      tp::World world;
      maze_test::MazeScene scene = maze_test::buildMazeScene(world);
      // One frame is enough for the generator to fill allPos, which the planner reads below.
      world.frame();
      const GlidePlanner p(scene.generator->allPos);
      const auto moves = p.plan(1, 1, Direction::Left);
      EXPECT_FALSE(moves.empty());
      EXPECT_TRUE(p.covers(1, 1, Direction::Left, moves)) << "level " << level << " seed " << seed;
    }
  }
}

}  // namespace
