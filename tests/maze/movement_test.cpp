#include <gtest/gtest.h>

#include "maze/swipe.h"
#include "maze_fixture.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_image.h"

namespace {

TEST(SwipeClassification, StrictThresholdAndDominantAxis) {
  struct Case {
    tp::Vec2 to;
    Swipe expected;
  };
  const Case cases[] = {
      {{0, 13}, Swipe::Up},      {{0, -13}, Swipe::Down},     {{13, 0}, Swipe::Right},
      {{-13, 0}, Swipe::Left},   {{0, 12}, Swipe::None},      {{-12, 0}, Swipe::None},
      {{13, 13}, Swipe::None},   {{-40, 40}, Swipe::None},    {{13, 5}, Swipe::Right},
      {{5, -13}, Swipe::Down},   {{12.5f, 12.4f}, Swipe::Right}, {{3, 2}, Swipe::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(classifySwipe({100, 200}, {100 + c.to.x, 200 + c.to.y}, 12), c.expected)
        << c.to.x << "," << c.to.y;
}

// An open room of path cells; the ball stands on (1, 1).
class Movement : public ::testing::Test {
 protected:
  void SetUp() override {
    tp::installPrefs(tp::PrefStore::openInMemory());
    scene_ = maze_test::buildMazeScene(world_);
    maze_test::openRoom(scene_, world_);
  }
  mapGenerator& g() { return *scene_.generator; }
  controls& c() { return *scene_.input; }
  tp::Vec3 ball() { return g().player->position(); }
  void settle() { world_.runUntil([&] { return c().canMove; }, 2000); }
  void touch(tp::TouchPhase phase, tp::Vec2 p) {
    tp::Touch t;
    t.phase = phase;
    t.position = p;
    c().handleTouch(t);
  }

  tp::World world_;
  maze_test::MazeScene scene_;
};

TEST_F(Movement, GlidesToTheLastPathCellBeforeAWallAtPlayerSpeed) {
  c().Move(int(Direction::Right));
  EXPECT_FALSE(c().canMove);
  world_.runFrames(30);  // half a second at 2 units a second
  EXPECT_NEAR(ball().x, 2.0f, 0.05f);
  settle();
  EXPECT_EQ(ball(), tp::Vec3(5, -0.35f, 1));
  const std::vector<tp::Vec3> path = {{2, -0.35f, 1}, {3, -0.35f, 1}, {4, -0.35f, 1}, {5, -0.35f, 1}};
  EXPECT_EQ(c().MyPaths, path);
  EXPECT_EQ(c().dr, Direction::Right);
  world_.runFrames(10);
  EXPECT_NEAR(g().player->eulerAngles().y, 90.0f, 0.5f);

  c().Move(int(Direction::Down));
  settle();
  EXPECT_EQ(ball(), tp::Vec3(5, -0.35f, 3));
  world_.runFrames(10);
  EXPECT_NEAR(g().player->eulerAngles().y, 0.0f, 0.5f);
}

TEST_F(Movement, DroppedMoves) {
  // Same direction as the last accepted move: dropped even after that move ended.
  c().Move(int(Direction::Right));
  world_.runFrames(45);
  c().WaitingMap = true;  // the glide stops where it stands
  world_.runFrames(2);
  const tp::Vec3 stopped = ball();
  g().StartGameControls();
  c().Move(int(Direction::Right));
  world_.runFrames(60);
  EXPECT_EQ(ball(), stopped);

  // While moving: kept, and run once the ball stops.
  c().Move(int(Direction::Down));
  world_.runFrames(3);
  c().Move(int(Direction::Left));
  EXPECT_EQ(c().dr, Direction::Down);
  settle();
  world_.runFrames(120);
  EXPECT_EQ(ball(), tp::Vec3(1, -0.35f, 3));
  EXPECT_EQ(c().dr, Direction::Left);

  // While locked, by either flag.
  c().WaitingMap = true;
  c().Move(int(Direction::Up));
  world_.runFrames(60);
  c().WaitingMap = false;
  c().canMove = false;
  c().Move(int(Direction::Up));
  world_.runFrames(60);
  EXPECT_EQ(ball().z, 3.0f);
  EXPECT_EQ(c().dr, Direction::Left);
}

TEST_F(Movement, SwipeTowardsAWallTurnsButStays) {
  c().Move(int(Direction::Up));  // z - 1 is the border
  EXPECT_TRUE(c().canMove);
  EXPECT_EQ(c().dr, Direction::Up);
  EXPECT_TRUE(c().MyPaths.empty());
  world_.runFrames(15);
  EXPECT_EQ(ball(), tp::Vec3(1, -0.35f, 1));
  EXPECT_NEAR(g().player->eulerAngles().y, 180.0f, 0.5f);
}

TEST_F(Movement, LockingMidGlideStopsTheBallWhereItStands) {
  c().Move(int(Direction::Right));
  world_.runFrames(45);
  c().WaitingMap = true;
  world_.runFrames(2);
  const tp::Vec3 stopped = ball();
  world_.runFrames(120);
  EXPECT_EQ(ball(), stopped);
  EXPECT_GT(stopped.x, 2.0f);
  EXPECT_LT(stopped.x, 4.0f);
  EXPECT_FALSE(c().canMove);
}

TEST_F(Movement, AMoveCoversAtMostOneHundredCells) {
  const std::string row = "#" + std::string(105, '.') + "#";
  const std::string wall(row.size(), '#');
  maze_test::loadGrid(g(), {wall, row, wall});
  c().playerSpeed = 600;
  c().Move(int(Direction::Right));
  settle();
  EXPECT_EQ(c().MyPaths.size(), 100u);
  EXPECT_EQ(ball(), tp::Vec3(101, -0.35f, 1));
}

TEST_F(Movement, SwipesMapToGridDirectionsAndContinuingDragsSwipeAgain) {
  // The first move of a level is measured against Left, the initial last direction.
  touch(tp::TouchPhase::Began, {300, 300});
  touch(tp::TouchPhase::Moved, {300, 313});  // up: Left, dropped as the same direction
  EXPECT_TRUE(c().canMove);
  touch(tp::TouchPhase::Moved, {300, 300});  // 13 down from the new start: Right
  EXPECT_FALSE(c().canMove);
  EXPECT_EQ(c().dr, Direction::Right);
  touch(tp::TouchPhase::Moved, {300, 295});  // 5 more: not yet a swipe
  touch(tp::TouchPhase::Moved, {313, 295});  // right while the ball still moves: kept for its stop
  EXPECT_EQ(c().dr, Direction::Right);
  settle();
  EXPECT_EQ(c().dr, Direction::Down);  // played at the stop: Down (z + 1) to the far wall
  EXPECT_EQ(ball(), tp::Vec3(5, -0.35f, 3));
  touch(tp::TouchPhase::Moved, {313, 282});  // start point moved with the kept swipe; down: Right
  EXPECT_EQ(c().dr, Direction::Right);       // into the wall: the ball turns and stays
  touch(tp::TouchPhase::Ended, {326, 282});  // right: Down, into the wall as well
  EXPECT_EQ(c().dr, Direction::Down);
  settle();
  EXPECT_EQ(ball(), tp::Vec3(5, -0.35f, 3));
}

TEST_F(Movement, ATouchWhoseStartWasNotSeenIsNoSwipe) {
  // A swipe, then a touch that began on a button: its drag and release move nothing.
  touch(tp::TouchPhase::Began, {300, 300});
  touch(tp::TouchPhase::Ended, {300, 250});
  EXPECT_EQ(c().dr, Direction::Right);
  settle();
  const tp::Vec3 rest = ball();
  touch(tp::TouchPhase::Moved, {400, 250});
  touch(tp::TouchPhase::Ended, {300, 400});
  settle();
  EXPECT_EQ(ball(), rest);
  EXPECT_EQ(c().dr, Direction::Right);
}

TEST_F(Movement, OnlyTheReleaseCountsWhenAskedToWait) {
  c().detectSwipeOnlyAfterRelease = true;
  touch(tp::TouchPhase::Began, {300, 300});
  touch(tp::TouchPhase::Moved, {300, 200});
  EXPECT_TRUE(c().canMove);
  touch(tp::TouchPhase::Ended, {300, 200});
  EXPECT_EQ(c().dr, Direction::Right);
}

TEST_F(Movement, ScriptedSwipeThroughTheInputLayer) {
  auto& input = world_.addSystem<tp::InputSystem>(world_);
  tp::InputScript script;
  script.swipe({400, 800}, {700, 800}, 10);  // right: Down
  input.play(script);
  world_.runFrames(3);
  EXPECT_EQ(c().dr, Direction::Down);
  settle();
  EXPECT_EQ(ball(), tp::Vec3(1, -0.35f, 3));
}

TEST_F(Movement, SoundButtonTogglesTheSettingAndTheIconOpacity) {
  tp::UiImage& icon = world_.create("SoundIcon").add<tp::UiImage>();
  icon.color = tp::Color(0.3f, 0.6f, 0.9f, 0.8f);
  c().soundImg = &icon;
  tp::prefs().setInt("SOUND_ON", 1);
  c().VolumeControl();
  EXPECT_EQ(tp::prefs().getInt("SOUND_ON"), 0);
  EXPECT_EQ(icon.color, tp::Color(1, 1, 1, 0.5f));
  c().VolumeControl();
  EXPECT_EQ(tp::prefs().getInt("SOUND_ON"), 1);
  EXPECT_EQ(icon.color, tp::Color(1, 1, 1, 1));
  tp::prefs().setInt("SOUND_ON", 7);  // any other value switches on
  c().VolumeControl();
  EXPECT_EQ(tp::prefs().getInt("SOUND_ON"), 1);
}

}  // namespace
