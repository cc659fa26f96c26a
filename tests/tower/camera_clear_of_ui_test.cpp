// The tower on the screens players hold, with a notch and a home bar: the camera keeps
// every block clear of the bar above it, of the turn's name below it and of the insets,
// when a game starts and when the computer's turn hands back; a tower taller than the
// room between them can still be looked at from its foot to its top.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "maze/camera_fit.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_layout.h"
#include "tower/cam_controller.h"
#include "tower/tower_scene_fixture.h"

namespace tower_test {
namespace {

struct Shape {
  const char* name;
  int width, height;
  tp::Screen::Insets insets;  // pixels, two per point
  int floors;
};

const Shape kShapes[] = {
    {"phone_upright", 780, 1688, {0, 68, 0, 94}, 12},
    {"phone_upright_16_floors", 780, 1688, {0, 68, 0, 94}, 16},
    {"phone_upright_26_floors", 780, 1688, {0, 68, 0, 94}, 26},
    {"phone_on_its_side", 1688, 780, {0, 68, 0, 94}, 10},
    {"phone_on_its_side_notch_left", 1688, 780, {94, 42, 94, 0}, 12},
};
// Towers the player zooms in on until they are taller than the room between the bars.
const Shape kTallShapes[] = {
    {"phone_upright_26_floors", 780, 1688, {0, 68, 0, 94}, 26},
    {"phone_on_its_side_26_floors", 1688, 780, {0, 68, 0, 94}, 26},
    {"phone_on_its_side_notch_left_26_floors", 1688, 780, {94, 42, 94, 0}, 26},
};

bool overlap(const tp::Rect& a, const tp::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class TowerClearOfUi : public TowerSceneTest, public ::testing::WithParamInterface<Shape> {
 public:
  void SetUp() override {
    TowerSceneTest::SetUp();
    const Shape& s = GetParam();
    build();
    // After the world is made: its systems start at the default screen.
    tp::Screen::setSize(s.width, s.height);
    tp::Screen::setPixelsPerPoint(2);
    tp::Screen::setSafeInsets(s.insets);
    ui().ShowConfigPanel();
    while (Core::Config.initFloors < s.floors) ui().setFloors(1);
    while (Core::Config.initFloors > s.floors) ui().setFloors(-1);
    setUpSeats(1, true);
  }
  void TearDown() override {
    tp::Screen::setSize(tp::Screen::kDefaultWidth, tp::Screen::kDefaultHeight);
    tp::Screen::setPixelsPerPoint(1);
    tp::Screen::setSafeInsets({});
  }
  camController& rig() { return *tp::Camera::main()->object().get<camController>(); }
  tp::Rect rectOf(const char* name) { return tp::placementOf(*w->world.find(name)).screenRect(); }

  // Every standing block's picture: the rectangle its eight corners cover.
  struct Picture {
    tp::Rect all;
    std::vector<tp::Rect> blocks;
  };
  Picture tower() {
    const tp::Camera& camera = *tp::Camera::main();
    Picture p;
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (tp::SceneObject* o : gc().allBlocks) {
      if (o->get<blockController>()->falling) continue;
      const tp::Bounds b = tp::Bounds{{}, {0.5f, 0.5f, 0.5f}}.transformed(o->localToWorld());
      const tp::Rect r = camera_fit::screenRectOf(camera, b);
      const float bx0 = r.x, by0 = r.y, bx1 = r.x + r.w, by1 = r.y + r.h;
      p.blocks.push_back(r);
      x0 = std::min(x0, bx0), y0 = std::min(y0, by0), x1 = std::max(x1, bx1), y1 = std::max(y1, by1);
    }
    p.all = {x0, y0, x1 - x0, y1 - y0};
    return p;
  }
  // The screen as it is now: a test may turn it.
  static float safeBottom() { return tp::Screen::safeInsets().bottom; }
  static float safeTop() { return static_cast<float>(tp::Screen::height()) - tp::Screen::safeInsets().top; }

  // No block under the bar, the turn's name or the insets; `above` or `below` alone when
  // the tower is taller than the room it has.
  void expectClear(const std::string& when, bool above = true, bool below = true) {
    SCOPED_TRACE(when);
    const Picture p = tower();
    const tp::Rect bar = rectOf("Bar"), banner = rectOf("TurnBanner");
    for (const tp::Rect& b : p.blocks) {
      if (above) {
        EXPECT_FALSE(overlap(b, bar)) << "a block at y " << b.y << ".." << b.y + b.h << " under the bar from " << bar.y;
        EXPECT_LE(b.y + b.h, safeTop()) << "under the notch";
      }
      if (below) {
        EXPECT_FALSE(overlap(b, banner)) << "a block at y " << b.y << " under the turn's name up to " << banner.y + banner.h;
        EXPECT_GE(b.y, safeBottom()) << "under the home bar";
      }
    }
  }
  // Whether the whole tower fits between the bar and what lies under its column.
  bool fitsBetween() {
    const Picture p = tower();
    const tp::Rect bar = rectOf("Bar"), banner = rectOf("TurnBanner");
    const bool bannerUnder = banner.x < p.all.x + p.all.w && p.all.x < banner.x + banner.w;
    const float lower = bannerUnder ? banner.y + banner.h : safeBottom();
    return p.all.h < bar.y - lower;
  }
  // On a screen on its side, the tower is not lost in the room it has: it takes most of the
  // height between the bar and the home bar.
  void expectFillingTheRoom() { EXPECT_GT(tower().all.h, 0.6f * (rectOf("Bar").y - safeBottom())); }
  // The player's block taken, the computer's turn played and handed back, the camera at rest.
  void playComputersTurn() {
    gc().player = 1;
    gc().TurnFinished(false);
    ASSERT_TRUE(w->world.runUntil([&] { return gc().player == 1; }, 60 * 30));
    w->runReal(5);
  }
};

TEST_P(TowerClearOfUi, AtTheStartAndAfterTheComputersTurn) {
  startGame(4);
  ASSERT_TRUE(fitsBetween());
  expectClear("at the start");
  if (GetParam().width > GetParam().height) expectFillingTheRoom();
  for (int turn = 1; turn <= 3; ++turn) {
    playComputersTurn();
    expectClear("after the computer's turn " + std::to_string(turn));
  }
}

// Turned in the middle of a game, the screen frames the tower for its new shape, and back.
TEST_P(TowerClearOfUi, AScreenTurnedInAGameFramesTheTowerAgain) {
  const Shape& s = GetParam();
  startGame(4);
  const float fov = tp::Camera::main()->fieldOfView;
  const tp::Vec3 was = tp::Camera::main()->object().position();
  // The notch goes to one side as the phone turns; the home bar stays at the bottom.
  tp::Screen::setSize(s.height, s.width);
  tp::Screen::setSafeInsets({s.insets.top, s.insets.bottom, s.insets.top, s.insets.left});
  w->runReal(4);
  expectClear("turned");
  if (s.height > s.width) {
    expectFillingTheRoom();
  } else {
    // Upright, the view and the distance an upright game opens with.
    const tp::Vec3 upright = tp::Camera::main()->object().position();
    EXPECT_NEAR(std::hypot(upright.x - 1, upright.z - 1), std::hypot(-13.0f - 1, -13.0f - 1), 0.05f);
  }
  tp::Screen::setSize(s.width, s.height);
  tp::Screen::setSafeInsets(s.insets);
  w->runReal(4);
  expectClear("turned back");
  EXPECT_FLOAT_EQ(tp::Camera::main()->fieldOfView, fov);
  const tp::Vec3 now = tp::Camera::main()->object().position();
  EXPECT_NEAR(std::hypot(now.x - 1, now.z - 1), std::hypot(was.x - 1, was.z - 1), 0.05f) << "as far from the tower";
}

class TallTowerClearOfUi : public TowerClearOfUi {};

TEST_P(TallTowerClearOfUi, EitherEndCanBeSeenClear) {
  startGame(1);
  tp::Camera::main()->fieldOfView = camController::kMinFov;  // pinched in as far as it goes
  w->runReal(4);
  ASSERT_FALSE(fitsBetween());
  expectClear("at the start, from the foot", false, true);
  rig().percentHeight = 0;
  w->runReal(5);
  expectClear("looked at from the top", true, false);
  playComputersTurn();
  expectClear("from the top again when the computer's turn hands back", true, false);
}

const auto kShapeName = [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Phones, TowerClearOfUi, ::testing::ValuesIn(kShapes), kShapeName);
INSTANTIATE_TEST_SUITE_P(Phones, TallTowerClearOfUi, ::testing::ValuesIn(kTallShapes), kShapeName);

}  // namespace
}  // namespace tower_test
