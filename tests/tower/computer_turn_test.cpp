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

// The player's view, set with real swipes on the sky, comes back after the computer's turn:
// the player picks up where they were, not behind the computer's block.
TEST_F(ComputerTurn, TheCameraComesBackToThePlayersViewAfterTheComputersTurn) {
  struct View {
    const char* name;
    tp::Vec2 swipe;  // in shares of the screen
  };
  const View views[] = {{"turned left", {-0.3f, 0}}, {"turned right and raised", {0.25f, 0}}, {"as it started", {0, 0}}};
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    setUpSeats(1, true);
    startGame();
    auto& rig = *tp::Camera::main()->object().get<camController>();
    const tp::Vec2 sky{tp::Screen::width() * 0.15f, tp::Screen::height() * 0.8f};
    if (v.swipe.x != 0) {
      touchBegin(sky);
      frames(1);
      for (int i = 1; i <= 10; ++i) {
        touchMove(sky + tp::Vec2{v.swipe.x * tp::Screen::width() * static_cast<float>(i) / 10, 0});
        frames(1);
      }
      frames(20);
      touchEnd(sky + tp::Vec2{v.swipe.x * tp::Screen::width(), 0});
      frames(2);
    }
    if (std::string(v.name) == "turned right and raised") rig.percentHeight = 0.6f;  // as the slider sets it
    w->runReal(1);
    const camController::View before = rig.view();
    const float heightBefore = tp::Camera::main()->object().position().y;
    // The player pulls a middle block that shows from there: the turn goes to the computer.
    tp::SceneObject* b = nullptr;
    for (int floor = 2; floor < 9 && !b; ++floor)
      if (pressPoint(*block(floor, 2))) b = block(floor, 2);
    ASSERT_NE(b, nullptr);
    const tp::Vec2 finger = liftAndSlide(*b, 4, true);
    EXPECT_EQ(b->get<blockController>()->touchedObjects, 0);
    touchEnd(finger);
    frames(1);
    ASSERT_EQ(gc().player, 2);
    bool turned = false;
    w->world.runUntil([&] {
      turned = turned || tp::dot(rig.view().fromAxis, before.fromAxis) < std::cos(10 * tp::kDegToRad);
      return gc().player == 1;
    }, 900);
    ASSERT_EQ(gc().player, 1) << "the computer played";
    w->runReal(2);
    EXPECT_GT(tp::dot(rig.view().fromAxis, before.fromAxis), std::cos(3 * tp::kDegToRad)) << "turned away: " << turned;
    EXPECT_FLOAT_EQ(rig.view().percentHeight, before.percentHeight);
    EXPECT_NEAR(tp::Camera::main()->object().position().y, heightBefore, 0.3f) << "at the height it had";
    ui().ShowConfigPanel();
  }
}

// The computer's turn is there to watch: about two seconds from the pass of the turn to
// its release, of which the block's slide out takes a good part.
TEST_F(ComputerTurn, TheComputersTurnTakesAboutTwoSecondsAndItsBlockSlidesVisibly) {
  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE(turn);
    setUpSeats(1, true);
    startGame();
    gc().TurnFinished(false);
    const double passed = w->world.realTimeExact();
    tp::SceneObject* b = nullptr;
    w->world.runUntil([&] { return (b = pickedByComputer()) != nullptr; }, 600);
    ASSERT_NE(b, nullptr);
    const tp::Vec3 rest = b->position();
    w->world.runUntil([&] { return tp::distance(b->position(), rest) > 0.01f; }, 600);
    const double slideFrom = w->world.realTimeExact();
    w->world.runUntil([&] { return gc().player == 1; }, 600);
    const double released = w->world.realTimeExact();
    EXPECT_GT(released - slideFrom, 0.5) << "the slide";
    EXPECT_GT(released - passed, 1.5);
    EXPECT_LT(released - passed, 2.6);
    ui().ShowConfigPanel();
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
  while (Core::Config.players > 1) ui().setPlayer(-1);
  ui().setPlayer(1);
  ui().computerPlays->setIsOn(false);
  ui().setPlayer(-1);
  EXPECT_TRUE(Core::Config.computerPlays);
  EXPECT_FALSE(ui().computerPlaysPanel->activeSelf());
}

}  // namespace
}  // namespace tower_test
