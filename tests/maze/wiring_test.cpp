#include <gtest/gtest.h>

#include "core/core.h"
#include "maze/color_floor_controller.h"
#include "maze/glide_planner.h"
#include "maze_fixture.h"

namespace {

// The controller, the ball's controls and the colour cells work from what the scene hands
// them: with no tag on the controller's and the controls' objects and the published single
// instances cleared, a level still glides on its own grid, counts its bursts and completes.
TEST(MazeWiring, PlaysWithoutTagsOrPublishedInstances) {
  tp::installPrefs(tp::PrefStore::openInMemory());
  Core::InitStoredSettings();
  tp::Random::seed(11);
  tp::World world;
  maze_test::MazeScene s = maze_test::buildMazeScene(world);
  s.generatorObject->setTag("");
  s.input->object().setTag("");
  s.generator->connect(s.colorTemplate->add<colorFloorController>());
  world.frame();  // the controller starts and lays out its level
  ASSERT_TRUE(world.runUntil([&] { return s.generator->layoutFinished() && s.input->WaitingMap; }, 600));
  mapGenerator::instance = nullptr;
  controls::instance = nullptr;
  mapGenerator& g = *s.generator;
  controls& c = *s.input;
  g.StartGameControls();

  // Each move rests where the grid's glide rule says.
  const tp::Vec3 start = g.player->position();
  const GlidePlanner planner(g.allPos);
  int x = static_cast<int>(start.x), z = static_cast<int>(start.z);
  const std::vector<Direction> moves = planner.plan(x, z, c.dr);
  ASSERT_FALSE(moves.empty());
  for (Direction d : moves) {
    const GlidePlanner::Glide expected = planner.glide(x, z, d);
    c.Move(static_cast<int>(d));
    ASSERT_TRUE(world.runUntil([&] { return c.canMove; }, 600));
    EXPECT_EQ(g.player->position(), tp::Vec3(float(expected.x), start.y, float(expected.z)));
    x = expected.x;
    z = expected.z;
  }

  // The cells report their bursts to the level, which counts them on the ball, and the
  // last one gone completes the level.
  const std::vector<tp::SceneObject*> cells = world.findAllWithTag("floorColor");
  ASSERT_FALSE(cells.empty());
  c.bubbleIndex = 0;
  for (tp::SceneObject* cell : cells) cell->get<colorFloorController>()->contactBegin(*g.player);
  EXPECT_EQ(c.bubbleIndex, static_cast<int>(cells.size()));
  EXPECT_FALSE(c.WaitingMap);
  ASSERT_TRUE(world.runUntil([&] { return c.WaitingMap; }, 120)) << "the last cell completed the level";
  EXPECT_EQ(maze_test::countTagged(world, "floorColor"), 0);
  EXPECT_EQ(tp::prefs().getInt("LVL"), 2);
}

}  // namespace
