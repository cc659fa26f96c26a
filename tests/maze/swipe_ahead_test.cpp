#include <gtest/gtest.h>

#include "maze_fixture.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "scenes/maze_scene_glue.h"

namespace {

// The ways a player asks for a move: a finger, the mouse, the arrow keys.
enum class Via { Finger, Mouse, Keys };

struct AheadCase {
  const char* name;
  Via via;
};

// The open room of the fixture, with the arrow keys bound as in the game.
class SwipeAhead : public ::testing::TestWithParam<AheadCase> {
 protected:
  void SetUp() override {
    tp::installPrefs(tp::PrefStore::openInMemory());
    scene_ = maze_test::buildMazeScene(world_);
    maze_test::openRoom(scene_, world_);
    world_.create("Keys").add<MazeKeys>().input = scene_.input;
  }
  mapGenerator& g() { return *scene_.generator; }
  controls& c() { return *scene_.input; }
  tp::Vec3 ball() { return g().player->position(); }

  // Asks for a move in grid direction `d` the way the case says, starting this frame.
  void ask(Direction d) {
    // Screen moves of each grid direction: Left is up the screen, Down is to the right.
    const tp::Vec2 from{400, 500};
    tp::Vec2 step{};
    tp::Key key = tp::Key::Up;
    switch (d) {
      case Direction::Left: step = {0, 80}, key = tp::Key::Up; break;
      case Direction::Right: step = {0, -80}, key = tp::Key::Down; break;
      case Direction::Down: step = {80, 0}, key = tp::Key::Right; break;
      default: step = {-80, 0}, key = tp::Key::Left; break;
    }
    tp::InputScript script;
    switch (GetParam().via) {
      case Via::Finger: script.swipe(from, from + step, 4); break;
      case Via::Mouse: script.mouseDrag(from, from + step, 4); break;
      case Via::Keys: script.keyPress(key); break;
    }
    input_.play(script);
    world_.runFrames(script.length());
  }
  void settle() { ASSERT_TRUE(world_.runUntil([&] { return c().canMove; }, 2000)); }

  tp::World world_;
  tp::InputSystem& input_ = world_.addSystem<tp::InputSystem>(world_);
  maze_test::MazeScene scene_;
};

TEST_P(SwipeAhead, TheLatestSwipeOfAGlideIsPlayedWhenTheBallStops) {
  ask(Direction::Right);  // towards (5, 1): two seconds at 2 units a second
  ASSERT_FALSE(c().canMove);
  ask(Direction::Up);    // a wall there: were it kept, the ball would only turn
  ask(Direction::Down);  // the latest: down the room
  EXPECT_EQ(c().dr, Direction::Right) << "nothing changes while the ball rolls";
  settle();
  EXPECT_EQ(ball(), tp::Vec3(5, -0.35f, 3));
  EXPECT_EQ(c().dr, Direction::Down);
  // It ran once: nothing more is waiting.
  world_.runFrames(120);
  EXPECT_EQ(ball(), tp::Vec3(5, -0.35f, 3));
}

TEST_P(SwipeAhead, ASwipeAlongTheGlideDoesNotReplaceOneMadeAhead) {
  ask(Direction::Right);
  ask(Direction::Down);
  ask(Direction::Right);  // the way the ball already rolls: it would be refused at the wall
  settle();
  EXPECT_EQ(ball(), tp::Vec3(5, -0.35f, 3));
  EXPECT_EQ(c().dr, Direction::Down);
}

TEST_P(SwipeAhead, ASwipeMadeAheadGoesWhenTheLevelStopsTheBall) {
  ask(Direction::Right);
  ask(Direction::Down);
  c().WaitingMap = true;  // the level ends mid-glide: the ball stops where it stands
  world_.runFrames(2);
  const tp::Vec3 stopped = ball();
  g().StartGameControls();
  world_.runFrames(180);
  EXPECT_EQ(ball(), stopped);
  EXPECT_EQ(c().dr, Direction::Right);
  // And the next swipe is played at once, as on a ball at rest.
  ask(Direction::Down);
  EXPECT_FALSE(c().canMove);
  settle();
  EXPECT_EQ(ball().z, 3.0f);
}

// The stuck panel's REPLAY may be pressed while the ball still rolls: the maze starts
// again from its first cell, and neither the glide nor a swipe made ahead goes on there.
TEST_P(SwipeAhead, AReplayStopsTheGlideAndDropsTheSwipeMadeAhead) {
  ask(Direction::Right);
  ask(Direction::Down);
  ASSERT_FALSE(c().canMove);
  g().RepeatLevel();
  g().StartGameControls();
  world_.runFrames(240);
  EXPECT_EQ(ball(), tp::Vec3(1, -0.35f, 1)) << "the ball stays on the start cell";
  EXPECT_TRUE(c().canMove);
  EXPECT_EQ(c().MyPaths.size(), 1u) << "no cell entered since the replay";
  // The first swipe after it plays as on a fresh level.
  ask(Direction::Right);
  settle();
  EXPECT_EQ(ball(), tp::Vec3(5, -0.35f, 1));
}

INSTANTIATE_TEST_SUITE_P(Inputs, SwipeAhead,
                         ::testing::Values(AheadCase{"Finger", Via::Finger}, AheadCase{"Mouse", Via::Mouse},
                                           AheadCase{"Keys", Via::Keys}),
                         [](const ::testing::TestParamInfo<AheadCase>& info) { return std::string(info.param.name); });

}  // namespace
