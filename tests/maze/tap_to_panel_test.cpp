#include <gtest/gtest.h>

#include <string>

#include "maze/color_floor_controller.h"
#include "maze/controls.h"
#include "maze/map_generator.h"
#include "maze_world.h"
#include "platform/engine/random.h"
#include "platform/input/input_script.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_button.h"
#include "scenes/maze_scene.h"

namespace {

// When the tap comes, in seconds after the ball touched the last colour cells; negative: none.
struct TapCase {
  const char* name;
  float tapAt;
  bool leaveOneCell;  // one colour cell is left untouched: the level is not ending
  float panelAt;      // when the completed panel shows; negative: not within the run
};

class TapToPanel : public ::testing::TestWithParam<TapCase> {
 protected:
  void SetUp() override {
    tp::installPrefs(tp::PrefStore::openInMemory());
    tp::Random::seed(3);
    w_.world.registerScene("Gameplay", [](tp::World& world) { buildMazeScene(world, {}); });
    w_.world.loadSceneNow("Gameplay");
    w_.world.frame();
    ASSERT_TRUE(w_.world.runUntil([] { return !controls::instance->WaitingMap; }, 600));
    w_.world.runFrames(150);  // the flowers' places are recorded two seconds in
  }
  mapGenerator& g() { return *mapGenerator::instance; }
  // The written wait: the cells' second, then one flower every 0.05 s, then 1.5 s.
  float writtenWait() { return 1.0f + 0.05f * static_cast<float>(g().Floorobj.size()) + 1.5f; }

  maze_test::MazeWorld w_;
};

TEST_P(TapToPanel, ATapWhileTheLevelEndsBringsTheCompletedPanel) {
  const TapCase& c = GetParam();
  ASSERT_GT(g().Floorobj.size(), 10u);
  std::vector<tp::SceneObject*> cells = tp::findAllWithTag("floorColor");
  ASSERT_FALSE(cells.empty());
  if (c.leaveOneCell) cells.pop_back();
  for (tp::SceneObject* cell : cells) cell->get<colorFloorController>()->contactBegin(*g().player);

  const float panelAt = c.panelAt == 0 ? writtenWait() : c.panelAt;
  float shownAt = -1;
  bool tapped = false;
  const int frames = static_cast<int>(writtenWait() * 60) + 60;
  for (int f = 1; f <= frames && shownAt < 0; ++f) {
    const float t = static_cast<float>(f) / 60;
    if (!tapped && c.tapAt >= 0 && t >= c.tapAt) {
      tapped = true;
      tp::InputScript tap;
      tap.swipe({270, 480}, {270, 480}, 1);  // down and up in one place, over the grid
      w_.input.play(tap);
    }
    w_.world.frame();
    if (g().panelCompleted->activeSelf()) shownAt = t;
  }
  if (panelAt < 0) {
    EXPECT_LT(shownAt, 0) << "the panel came at " << shownAt << " s";
    EXPECT_FALSE(controls::instance->WaitingMap) << "the level goes on";
    return;
  }
  ASSERT_GE(shownAt, 0) << "the panel never came";
  EXPECT_NEAR(shownAt, panelAt, 0.06f);
  EXPECT_EQ(static_cast<std::size_t>(w_.world.findAllWithTag("flower").size()), g().Floorobj.size())
      << "every flower has bloomed";
  // The panel stays; after REPLAY nothing left of the ending brings it back.
  w_.world.runFrames(120);
  EXPECT_TRUE(g().panelCompleted->activeSelf());
  w_.world.find("Interface")->findChild("Completed/Card/Replay")->get<tp::UiButton>()->activate();
  w_.world.runFrames(240);
  EXPECT_FALSE(g().panelCompleted->activeSelf());
  EXPECT_TRUE(w_.world.findAllWithTag("flower").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Taps, TapToPanel,
    ::testing::Values(TapCase{"Untouched", -1, false, 0},  // 0: the written wait
                      TapCase{"WhileTheCellsShrink", 0.4f, false, 1.0f},
                      TapCase{"WhileTheFlowersBloom", 1.6f, false, 1.6f},
                      TapCase{"NotWhileACellIsLeft", 0.4f, true, -1}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

}  // namespace
