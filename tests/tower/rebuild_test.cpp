// Every tower a player gets stands straight, however it was rebuilt: by the floor
// buttons, by PLAY AGAIN or by SETUP, also right after a collapse or a blast, when the
// old blocks still lie where the new ones go.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/rigid_body.h"
#include "tower/tower_scene_fixture.h"

namespace tower_test {
namespace {

// Runs queued panel operations where the interface runs a button's click: at the start
// of a frame, before that frame's physics ticks.
struct Clicks : tp::System {
  std::vector<std::function<void()>> queued;
  void beginFrame() override {
    auto now = std::move(queued);
    queued.clear();
    for (auto& f : now) f();
  }
};

enum class Way { FloorButtons, PlayAgainAfterCollapse, SetupAfterCollapse, PlayAgainAfterBlast, SetupAfterBlast };

struct Case {
  Way way;
  int floors;
};

std::string wayName(Way w) {
  switch (w) {
    case Way::FloorButtons: return "FloorButtons";
    case Way::PlayAgainAfterCollapse: return "PlayAgainAfterCollapse";
    case Way::SetupAfterCollapse: return "SetupAfterCollapse";
    case Way::PlayAgainAfterBlast: return "PlayAgainAfterBlast";
    case Way::SetupAfterBlast: return "SetupAfterBlast";
  }
  return "?";
}

constexpr float kPlaySeconds = 20;  // real seconds, untouched
constexpr float kMaxMove = 0.01f;

class Rebuild : public TowerSceneTest, public ::testing::WithParamInterface<Case> {
 public:
  void SetUp() override {
    TowerSceneTest::SetUp();
    build();
    clicks = &w->world.addSystem<Clicks>();
  }
  // One click, then a tenth of a second before the next, as a quick player clicks.
  void click(std::function<void()> f, int framesAfter = 6) {
    clicks->queued.push_back(std::move(f));
    frames(framesAfter);
  }
  // Many rebuilds in a row: up to the most floors, down to the fewest, up to `floors`.
  void clickFloorsTo(int floors) {
    while (Core::Config.initFloors < interfaceController::kMaxFloors) click([this] { ui().setFloors(1); }, 1);
    click([this] { ui().setFloors(1); });  // refused at the limit
    while (Core::Config.initFloors > interfaceController::kMinFloors) click([this] { ui().setFloors(-1); }, 2);
    while (Core::Config.initFloors < floors) click([this] { ui().setFloors(1); }, 3);
  }
  void start() { click([this] { ui().StartGame(false); }); }
  // Waits, as long as a game may take to end, for the finish panel.
  bool untilFinished() {
    for (int i = 0; i < 60 * 20 && gc().gameStatus != GameStatus::Finished; ++i) frames(1);
    return gc().gameStatus == GameStatus::Finished;
  }
  // The upper half of the tower is thrown off; what falls on the ground ends the game.
  void collapse() {
    for (tp::SceneObject* o : gc().allBlocks)
      if (o->get<blockController>()->floorIndex >= Core::Config.initFloors / 2)
        o->get<tp::RigidBody>()->setVelocity({6, 1, 2});
  }
  void blast() { gc().explodeOn = tp::Time::time() + 0.05f; }

  Clicks* clicks = nullptr;
};

TEST_P(Rebuild, TheNewTowerStandsUntouchedFor20Seconds) {
  const Case c = GetParam();
  const bool afterBlast = c.way == Way::PlayAgainAfterBlast || c.way == Way::SetupAfterBlast;
  click([this, afterBlast] { ui().setMode(afterBlast ? 0 : 1); });
  clickFloorsTo(c.floors);
  if (c.way != Way::FloorButtons) {
    start();
    w->runReal(1);
    afterBlast ? blast() : collapse();
    ASSERT_TRUE(untilFinished());
    // Right away, while the old blocks still tumble where the new tower goes.
    if (c.way == Way::PlayAgainAfterCollapse || c.way == Way::PlayAgainAfterBlast) {
      click([this] { ui().StartGame(true); }, 0);
    } else {
      click([this] { ui().ShowConfigPanel(); });
      clickFloorsTo(c.floors);
      start();
    }
  } else {
    start();
  }
  ASSERT_EQ(gc().allBlocks.size(), static_cast<std::size_t>(3 * c.floors));
  float moved = 0;
  bool warned = false;
  for (int i = 0; i < static_cast<int>(kPlaySeconds / tp::World::kHeadlessFrameTime); ++i) {
    frames(1);
    warned = warned || gc().unstableAdvice->activeSelf();
    for (tp::SceneObject* o : gc().allBlocks)
      moved = std::max(moved, tp::distance(o->position(), o->get<blockController>()->origPos));
  }
  std::printf("rebuild %s floors=%d moved=%.4f warning=%s status=%s\n", wayName(c.way).c_str(), c.floors, moved,
              warned ? "shown" : "never", gc().gameStatus == GameStatus::Playing ? "playing" : "finished");
  EXPECT_LE(moved, kMaxMove);
  EXPECT_FALSE(warned);
  EXPECT_EQ(gc().gameStatus, GameStatus::Playing);
}

std::vector<Case> allCases() {
  std::vector<Case> out;
  for (Way way : {Way::FloorButtons, Way::PlayAgainAfterCollapse, Way::SetupAfterCollapse, Way::PlayAgainAfterBlast,
                  Way::SetupAfterBlast})
    for (int floors : {10, 18, 26}) out.push_back({way, floors});
  return out;
}

INSTANTIATE_TEST_SUITE_P(WaysAndHeights, Rebuild, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return wayName(info.param.way) + "_" + std::to_string(info.param.floors) + "Floors";
                         });

}  // namespace
}  // namespace tower_test
