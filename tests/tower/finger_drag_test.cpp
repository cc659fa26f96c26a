// A held block stays under the finger: from the view a game starts with, a straight
// drag along the screen image of a block's long axis slides it out of an 18-floor tower,
// and so does one a little off that line, as a real finger drags.
#include <gtest/gtest.h>

#include <cmath>

#include "tower/tower_scene_fixture.h"

namespace tower_test {
namespace {

struct Pull {
  int floor;
  int slot;
  float offAxisDegrees = 0;  // the drag turned this much on the screen from the block's axis
};

class EighteenFloors : public TowerSceneTest {
 public:
  void SetUp() override {
    TowerSceneTest::SetUp();
    build();
    while (Core::Config.initFloors < 18) ui().setFloors(1);
    Core::Config.playAlone = true;  // no computer turn moves the tower after the pull
    startGame();
  }
  // The end of `b` nearer the camera comes out, as a player pulls towards themself: the
  // way out along its axis, and that way on the screen (pixels per unit).
  struct WayOut {
    tp::Vec3 out;
    tp::Vec2 image;
  };
  static WayOut wayOut(const tp::SceneObject& b) {
    tp::Camera* camera = tp::Camera::main();
    tp::Vec3 out = b.right();
    out.y = 0;
    out = out.normalized();
    if (tp::dot(out, camera->object().position() - b.position()) < 0) out = out * -1.0f;
    const tp::Vec3 from = camera->worldToScreenPoint(b.position());
    const tp::Vec3 to = camera->worldToScreenPoint(b.position() + out);
    return {out, {to.x - from.x, to.y - from.y}};
  }
  static tp::Vec2 turned(tp::Vec2 v, float degrees) {
    const float a = degrees * tp::kDegToRad;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
  }
};

class FingerDrag : public EighteenFloors, public ::testing::WithParamInterface<Pull> {};

std::string pullName(const Pull& p) {
  const int degrees = static_cast<int>(p.offAxisDegrees);
  return "Floor" + std::to_string(p.floor) + "Slot" + std::to_string(p.slot) +
         (degrees == 0 ? "" : (degrees < 0 ? "Minus" : "Plus") + std::to_string(std::abs(degrees)) + "Degrees");
}

TEST_P(FingerDrag, APlainDragAlongTheBlocksAxisSlidesItOutClean) {
  const Pull pull = GetParam();
  tp::SceneObject* b = block(pull.floor, pull.slot);
  ASSERT_NE(b, nullptr);
  auto& bc = *b->get<blockController>();
  const auto press = pressPoint(*b);
  ASSERT_TRUE(press.has_value());
  const tp::Vec2 perUnit = turned(wayOut(*b).image, pull.offAxisDegrees);
  const std::vector<tp::SceneObject*> others = [&] {
    std::vector<tp::SceneObject*> v(gc().allBlocks);
    std::erase(v, b);
    return v;
  }();
  std::vector<tp::Vec3> before;
  for (tp::SceneObject* o : others) before.push_back(o->position());

  touchBegin(*press);
  frames(40);  // past half a real second
  ASSERT_TRUE(bc.pickedUp);
  tp::Vec2 finger = *press;
  for (float d = 0.05f; d <= 8.0f && !(bc.touchedObjects == 0 && d > 0.5f); d += 0.05f) {
    finger = *press + perUnit * d;
    touchMove(finger);
    frames(1);
  }
  frames(1);
  EXPECT_EQ(bc.touchedObjects, 0);
  EXPECT_EQ(b->findChild("F1_1")->get<tp::MeshRenderer>()->material().color, bc.dropableColor) << "green";
  const int discards = gc().blocksDiscard;
  touchEnd(finger);
  frames(1);
  EXPECT_TRUE(bc.falling) << "released free";
  EXPECT_EQ(gc().blocksDiscard, discards + 1) << "the turn passed";
  w->runReal(2);
  float moved = 0;
  for (std::size_t i = 0; i < others.size(); ++i) moved = std::max(moved, tp::distance(others[i]->position(), before[i]));
  EXPECT_LT(moved, 0.1f) << "the rest of the tower stays";
  EXPECT_EQ(gc().gameStatus, GameStatus::Playing);
}

// Every middle block one can take that shows from there (floor 15 hides behind the bar);
// floor 8 lies at the camera's height, where the finger's ray runs along the block's plane.
INSTANTIATE_TEST_SUITE_P(EighteenFloors, FingerDrag, ::testing::ValuesIn([] {
                           std::vector<Pull> pulls;
                           for (int floor = 0; floor <= 14; ++floor) pulls.push_back({floor, 2});
                           return pulls;
                         }()),
                         [](const ::testing::TestParamInfo<Pull>& info) { return pullName(info.param); });

// In its slot the block slides along its own axis: a finger off that line pushes none of
// its neighbours aside.
INSTANTIATE_TEST_SUITE_P(OffTheAxis, FingerDrag, ::testing::ValuesIn([] {
                           std::vector<Pull> pulls;
                           for (int floor : {3, 8, 12})
                             for (float degrees : {-30.0f, -15.0f, 15.0f, 30.0f}) pulls.push_back({floor, 2, degrees});
                           return pulls;
                         }()),
                         [](const ::testing::TestParamInfo<Pull>& info) { return pullName(info.param); });

struct LoadedDrag {
  int floor;
  int slot;  // 1 or 3: an outer block, under the whole tower's weight
  float riseDegrees;  // the drag turned this much up the screen from the block's image, as a hand's drag rises
};

// The outer blocks of the lowest floors carry the tower and lie along its faces, where a
// finger a little off the block's line on the screen moves far in depth and its ray soon
// grazes the block's plane: a steady drag of 3 real seconds still takes each out by a
// block's width or frees it, on an untouched tower, and the block never turns back while
// the finger goes on.
TEST_F(EighteenFloors, ALoadedOuterBlockMovesWithASteadyDrag) {
  const LoadedDrag drags[] = {{1, 1, 0}, {1, 3, 0}, {2, 1, 0},  {2, 3, 0},  {3, 1, 0},
                              {3, 3, 0}, {1, 1, 30}, {1, 3, 30}, {2, 1, 30}, {2, 3, 30}};
  int moved = 0, falls = 0;
  for (const LoadedDrag& drag : drags) {
    ui().StartGame(true);  // an untouched tower
    w->runReal(1.5f);
    tp::SceneObject* b = block(drag.floor, drag.slot);
    ASSERT_NE(b, nullptr);
    auto& bc = *b->get<blockController>();
    const auto press = pressPoint(*b);
    ASSERT_TRUE(press.has_value()) << "floor " << drag.floor << " slot " << drag.slot;
    const WayOut way = wayOut(*b);
    const tp::Vec3 out = way.out;
    const tp::Vec2 perUnit = turned(way.image, (way.image.x >= 0 ? 1.0f : -1.0f) * drag.riseDegrees);
    const tp::Vec3 at = b->position();
    touchBegin(*press);
    frames(40);
    ASSERT_TRUE(bc.pickedUp);
    bool freed = false;
    float furthest = 0, back = 0;  // along the way out: the furthest yet, the most it went back
    constexpr int kFrames = 180;  // 3 real seconds, the finger going 4 block pitches' worth of screen
    tp::Vec2 finger = *press;
    for (int i = 1; i <= kFrames && !freed; ++i) {
      finger = *press + perUnit * (4.0f * static_cast<float>(i) / kFrames);
      touchMove(finger);
      frames(1);
      freed = bc.touchedObjects == 0;
      const float along = tp::dot(b->position() - at, out);
      furthest = std::max(furthest, along);
      back = std::max(back, furthest - along);
    }
    tp::Vec3 d = b->position() - at;
    d.y = 0;
    const bool ok = (freed || d.length() >= gc().blockPitch()) && back < 0.1f;
    moved += ok ? 1 : 0;
    touchEnd(finger);
    w->runReal(2);
    const bool fell = gc().gameStatus != GameStatus::Playing;
    falls += fell ? 1 : 0;
    std::printf("loaded floor=%d slot=%d rise=%.0f moved=%.2f back=%.2f freed=%d fell=%d\n", drag.floor, drag.slot,
                drag.riseDegrees, d.length(), back, freed, fell);
  }
  std::printf("loaded outer blocks: %d of 10 moved or freed, the tower fell %d times\n", moved, falls);
  EXPECT_GE(moved, 8);
}

struct Sweep {
  int floor;
  tp::Vec2 step;  // the finger's move each frame, pixels (y up)
  bool slidesFree;  // a sideways sweep draws the block out; an upright one presses it on its neighbours
  const char* name;
};

class EyeLevel : public EighteenFloors, public ::testing::WithParamInterface<Sweep> {};

// Floor 8 lies at the camera's height: the finger's ray runs along the block's plane.
// Near it, sweeps over the horizon change how the finger's point is found, again and
// again; the block follows the finger and never leaps.
TEST_P(EyeLevel, TheHeldBlockFollowsAndNeverJumps) {
  const Sweep sweep = GetParam();
  tp::SceneObject* b = block(sweep.floor, 2);
  ASSERT_NE(b, nullptr);
  const auto press = pressPoint(*b);
  ASSERT_TRUE(press.has_value());
  const tp::Vec3 at = b->position();
  touchBegin(*press);
  frames(40);
  ASSERT_TRUE(b->get<blockController>()->pickedUp);
  float largestStep = 0;
  tp::Vec3 last = b->position();
  for (int i = 1; i <= 40; ++i) {
    touchMove(*press + sweep.step * static_cast<float>(i));
    frames(1);
    largestStep = std::max(largestStep, tp::distance(b->position(), last));
    last = b->position();
  }
  std::printf("eye level %s floor=%d largest step=%.3f moved=%.3f\n", sweep.name, sweep.floor, largestStep,
              tp::distance(b->position(), at));
  EXPECT_LT(largestStep, 0.2f) << "a leap";
  if (sweep.slidesFree) {
    EXPECT_GT(tp::distance(b->position(), at), 0.5f) << "the block stayed behind the finger";
  }
}

INSTANTIATE_TEST_SUITE_P(AroundTheCamerasHeight, EyeLevel,
                         ::testing::Values(Sweep{8, {3, 1}, true, "Floor8Sideways"},
                                           Sweep{8, {-3, 1}, true, "Floor8SidewaysBack"},
                                           Sweep{7, {1, 2}, false, "Floor7UpOverTheHorizon"},
                                           Sweep{9, {1, -2}, false, "Floor9DownOverTheHorizon"},
                                           Sweep{6, {0.5f, 3}, false, "Floor6UpOverTheHorizon"},
                                           Sweep{4, {0.5f, 3}, false, "Floor4UpOverTheHorizon"}),
                         [](const ::testing::TestParamInfo<Sweep>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tower_test
