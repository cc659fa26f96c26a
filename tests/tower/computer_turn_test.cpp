// The computer's turn as the player sees it, and the setup switch that gives its seat to
// a person.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/screen.h"
#include "tower/cam_controller.h"
#include "tower/tower_scene_fixture.h"
#include "tower/turn_controller.h"

namespace tower_test {
namespace {

class ComputerTurn : public TowerSceneTest {
 public:
  void SetUp() override {
    TowerSceneTest::SetUp();
    build();
  }
  std::string banner() { return w->world.find("TurnBanner")->findChild("Text")->get<tp::UiText>()->text; }
  tp::SceneObject* pickedByComputer() {
    for (tp::SceneObject* o : gc().allBlocks)
      if (o->get<blockController>()->pickedUp) return o;
    return nullptr;
  }
};

TEST_F(ComputerTurn, TheBannerNamesTheComputerAndThePeopleBySeat) {
  struct Case {
    const char* name;
    int players;
    bool computerPlays;
    std::vector<const char*> banners;  // at the start, then after each pass of the turn
  };
  const Case cases[] = {
      {"one against the computer", 1, true, {"Player 1", "Computer", "Player 1"}},
      {"three with the computer", 3, true, {"Player 1", "Computer", "Player 3", "Player 1"}},
      {"three people", 3, false, {"Player 1", "Player 2", "Player 3", "Player 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setUpSeats(c.players, c.computerPlays);
    startGame(0.1f);
    for (std::size_t i = 0; i < c.banners.size(); ++i) {
      if (i > 0) {
        gc().TurnFinished(gc().computerSeat(gc().player));
        gc().stopAllRoutines();
      }
      frames(2);
      EXPECT_EQ(banner(), c.banners[i]) << "turn " << i;
    }
  }
}

TEST_F(ComputerTurn, TheCameraComesRoundToShowTheBlockBeforeItMoves) {
  startGame();
  tp::Camera& camera = *tp::Camera::main();
  for (int turn = 0; turn < 4; ++turn) {
    SCOPED_TRACE(turn);
    gc().player = 1;
    gc().TurnFinished(false);
    tp::SceneObject* b = nullptr;
    w->world.runUntil([&] { return (b = pickedByComputer()) != nullptr; }, 300);
    ASSERT_NE(b, nullptr);
    const tp::Vec3 rest = b->position();
    const tp::Vec3 want = gc().viewpointFor(*b, *camera.object().get<camController>());
    // Runs until the block starts to slide: by then the camera must show it.
    w->world.runUntil([&] { return tp::distance(b->position(), rest) > 0.02f; }, 600);
    ASSERT_GT(tp::distance(b->position(), rest), 0.02f);
    tp::Vec3 from = camera.object().position() - w->world.find("TowerAxis")->position();
    from.y = 0;
    EXPECT_GT(tp::dot(from.normalized(), want.normalized()), std::cos(5 * tp::kPi / 180));
    // The end that comes out is on the screen and nothing stands before it.
    const tp::Vec3 end = rest + b->right() * (1.3f * kTowerBlockPitch);
    const tp::Vec3 s = camera.worldToScreenPoint(end);
    EXPECT_GT(s.z, 0);
    EXPECT_TRUE(s.x > 0 && s.x < tp::Screen::width() && s.y > 0 && s.y < tp::Screen::height()) << s.x << "," << s.y;
    const tp::Ray ray = camera.screenPointToRay({s.x, s.y});
    const auto hit = w->physics.raycast(ray.origin, ray.direction);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, b);
    w->world.runUntil([&] { return gc().player == 1; }, 600);
    w->runReal(1);  // the fade ends and a block is laid on top
  }
}

TEST_F(ComputerTurn, ThePlayersOwnOrbitTakesTheCameraBack) {
  auto& rig = *tp::Camera::main()->object().get<camController>();
  startGame(0.1f);
  rig.FaceFrom({1, 0, 0}, 2);
  EXPECT_TRUE(rig.facing());
  rig.SetOrbitSpeed(50);
  frames(1);
  EXPECT_FALSE(rig.facing());
}

TEST_F(ComputerTurn, TheComputerPlaysSwitchShowsWithMoreThanOnePlayerAndIsOnByDefault) {
  EXPECT_FALSE(ui().computerPlaysPanel->activeSelf());
  EXPECT_TRUE(ui().playAlonePanel->activeSelf());
  ui().setPlayer(1);
  EXPECT_TRUE(ui().computerPlaysPanel->activeSelf());
  EXPECT_FALSE(ui().playAlonePanel->activeSelf());
  EXPECT_TRUE(ui().computerPlays->isOn());
  EXPECT_TRUE(Core::Config.computerPlays);
  ui().computerPlays->setIsOn(false);  // as a tap on the switch
  EXPECT_FALSE(Core::Config.computerPlays);
  EXPECT_FALSE(Core::Config.playAlone);  // the record's own field stays as it was
  startGame(0.1f);
  gc().TurnFinished(false);
  EXPECT_EQ(gc().player, 2);
  EXPECT_EQ(gc().runningRoutines(), 0) << "seat 2 is a person";
  // Back to one player: the computer is the opponent again, unless playing alone.
  ui().ShowConfigPanel();
  ui().setPlayer(1);
  ui().computerPlays->setIsOn(false);
  ui().setPlayer(-1);
  EXPECT_TRUE(Core::Config.computerPlays);
  EXPECT_FALSE(ui().computerPlaysPanel->activeSelf());
}

}  // namespace
}  // namespace tower_test
