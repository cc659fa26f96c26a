/*
 * Plays a few moves in the maze scene, then checks the replay that takes the ball from where it
 * stopped to the start cell (1, 1) along the recorded path. PathRun() or the watch button starts
 * it, and the completed panel marks its end. That panel therefore has to be hidden before each
 * replay, or the wait for it would end at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "maze/controls.h"
#include "maze/map_generator.h"
#include "maze_world.h"
#include "platform/engine/random.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_button.h"
#include "scenes/maze_scene.h"

namespace {

// The whole maze scene; the ball is released and makes the moves that lead somewhere.
class PathReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    tp::installPrefs(tp::PrefStore::openInMemory());
    tp::Random::seed(5);
    w_.world.registerScene("Gameplay", [](tp::World& world) { buildMazeScene(world, {}); });
    w_.world.loadSceneNow("Gameplay");
    w_.world.frame();  // the level is laid out and the ball locked until the intro releases it
    ASSERT_TRUE(w_.world.runUntil([] { return !controls::instance->WaitingMap; }, 600));
  }
  void moveAway() {
    for (Direction d : {Direction::Right, Direction::Down, Direction::Left, Direction::Up}) {
      // A swipe into a wall leaves canMove true, so the wait below returns at once and the next
      // direction is tried.
      controls::instance->Move(static_cast<int>(d));
      w_.world.runUntil([] { return controls::instance->canMove; }, 600);
    }
    ASSERT_FALSE(controls::instance->MyPaths.empty());
  }
  tp::Vec3 ball() const { return mapGenerator::instance->player->position(); }
  // Gives up after 1200 frames, 20 seconds at 60 frames a second, and then returns false.
  bool replayOver() {
    return w_.world.runUntil([] { return mapGenerator::instance->panelCompleted->activeSelf(); }, 1200);
  }

  maze_test::MazeWorld w_;
};

TEST_F(PathReplay, EndsOnTheStartCellFromTheFirstLoadAndAfterAReplay) {
  moveAway();
  controls::instance->PathRun();
  ASSERT_TRUE(replayOver());
  EXPECT_NEAR(ball().x, 1, 0.05f);
  EXPECT_NEAR(ball().z, 1, 0.05f);

  mapGenerator::instance->panelCompleted->setActive(false);
  mapGenerator::instance->RepeatLevel();
  // Releases the ball after the repeat, so that moveAway() can record a new path.
  mapGenerator::instance->StartGameControls();
  moveAway();
  controls::instance->PathRun();
  ASSERT_TRUE(replayOver());
  EXPECT_NEAR(ball().x, 1, 0.05f);
  EXPECT_NEAR(ball().z, 1, 0.05f);
}

TEST_F(PathReplay, WatchPathReplaysTheWholePathEveryTime) {
  moveAway();
  const tp::Vec3 end = ball();
  tp::SceneObject& panel = *mapGenerator::instance->panelCompleted;
  panel.setActive(true);
  auto& watch = *w_.world.find("Interface")->findChild("Completed/Card/Path")->get<tp::UiButton>();
  int firstFrames = 0;
  // Several presses show that a replay neither uses up nor reverses the recorded path: each must
  // start at the same end and take as long.
  for (int press = 1; press <= 3; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    watch.activate();
    // No frame has run since the press, so the press itself must hide the panel and put the ball
    // at the end.
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_NEAR(ball().x, end.x, 0.05f) << "it starts where the level ended";
    EXPECT_NEAR(ball().z, end.z, 0.05f);
    int frames = 0;
    float farthest = 0;
    while (!panel.activeSelf() && frames < 1200) {
      w_.world.frame();
      ++frames;
      // The greatest distance proves a run, since a ball that waited and then jumped to the start
      // would pass the other checks except this one only by its last frame.
      farthest = std::max(farthest, tp::distance(ball(), end));
    }
    ASSERT_TRUE(panel.activeSelf());
    if (press == 1) firstFrames = frames;
    EXPECT_NEAR(frames, firstFrames, 1) << "as long as the first replay";
    EXPECT_GT(frames, 30);
    EXPECT_GT(farthest, 1.0f) << "the ball ran along the path";
    EXPECT_NEAR(ball().x, 1, 0.05f);
    EXPECT_NEAR(ball().z, 1, 0.05f);
  }
}

}  // namespace
