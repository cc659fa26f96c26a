// A maze level left while the ball still rolls, with a swipe made ahead of its stop, the
// ways a player on a phone leaves it (all by touch): the level that comes next starts
// with the ball at rest, and nothing of the glide or the swipe plays there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/special_play.h"
#include "maze/controls.h"
#include "maze/glide_planner.h"
#include "maze/map_generator.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_rect.h"
#include "robustness/app_harness.h"

namespace {

using robustness::AppHarness;
using robustness::headlessOptions;

struct Way {
  const char* name;
  std::vector<const char*> taps;  // pressed one after the other, the first while the ball rolls
};

class LeaveMidGlide : public ::testing::TestWithParam<Way> {
 protected:
  void SetUp() override { SpecialPlay::clear(); }
  void TearDown() override { SpecialPlay::clear(); }

  tp::World& world() { return app_.world; }
  mapGenerator& mg() { return *world().findWithTag("mapGenerator")->get<mapGenerator>(); }
  controls& input() { return *world().findObjectOfType<controls>(); }
  bool inMaze() { return world().findWithTag("mapGenerator") && world().findObjectOfType<controls>(); }
  // Laid out and let go by its intro (a new controls object starts free, before the level locks it).
  bool released() {
    return inMaze() && mg().player && mg().layoutFinished() && !mg().allPos.empty() && input().canMove &&
           !input().WaitingMap;
  }
  bool shown(const char* name) {
    const tp::SceneObject* o = world().find(name);
    return o && o->activeInHierarchy();
  }
  // Plays `script` from the next frame to its end.
  void play(const tp::InputScript& script) {
    app_.stack.input->play(script);
    world().runFrames(script.length());
  }
  void tap(const char* name) {
    ASSERT_TRUE(world().runUntil([&] { return shown(name); }, 600)) << name << " is not on the screen";
    const tp::Vec2 at = world().find(name)->get<tp::UiRect>()->screenRect().center();
    tp::InputScript s;
    s.touchBegin(5, at).wait(1).touchEnd(5, at);
    play(s);
  }
  void swipe(Direction d) {
    // A swipe up the screen rolls the ball Left (x - 1), to the right Down (z + 1).
    const tp::Vec2 from{270, 480};
    const tp::Vec2 step = d == Direction::Left    ? tp::Vec2{0, 120}
                          : d == Direction::Right ? tp::Vec2{0, -120}
                          : d == Direction::Down  ? tp::Vec2{120, 0}
                                                  : tp::Vec2{-120, 0};
    tp::InputScript s;
    s.swipe(from, from + step, 3);
    play(s);
  }

  AppHarness app_{headlessOptions("maze", 4)};
};

TEST_P(LeaveMidGlide, TheNextLevelStartsAtRest) {
  ASSERT_TRUE(world().runUntil([&] { return released(); }, 900)) << "the first level was not released";
  // The longer of the two glides open from the start cell, and a turn off its end.
  const GlidePlanner planner(mg().allPos);
  const GlidePlanner::Glide right = planner.glide(1, 1, Direction::Right);
  const GlidePlanner::Glide down = planner.glide(1, 1, Direction::Down);
  const bool alongX = right.entered.size() >= down.entered.size();
  const Direction first = alongX ? Direction::Right : Direction::Down;
  ASSERT_GE((alongX ? right : down).entered.size(), 4u) << "a glide long enough to leave during it";
  swipe(first);
  swipe(alongX ? Direction::Down : Direction::Right);  // made ahead: kept for the stop
  ASSERT_FALSE(input().canMove) << "the ball rolls";
  const int loads = world().sceneLoads();
  for (const char* name : GetParam().taps) tap(name);
  ASSERT_GT(world().sceneLoads(), loads);

  ASSERT_TRUE(world().runUntil([&] { return released(); }, 900)) << "the next level was not released";
  const int points = tp::prefs().getInt("POINTS");
  world().runFrames(5 * 60);
  EXPECT_EQ(input().movesMade, 0);
  EXPECT_EQ(mg().player->position(), tp::Vec3(1, -0.35f, 1));
  EXPECT_FALSE(mg().panelCompleted && mg().panelCompleted->activeInHierarchy());
  EXPECT_EQ(tp::prefs().getInt("POINTS"), points);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveMidGlide,
                         ::testing::Values(Way{"DailyThenBack", {"DailyButton", "SpecialBack"}},
                                           Way{"DailyThenTheChoiceThenTheMaze",
                                               {"DailyButton", "SpecialPlay", "Pause", "Games", "Maze"}},
                                           Way{"TheChoiceThenTheMaze", {"Pause", "Games", "Maze"}}),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

}  // namespace
