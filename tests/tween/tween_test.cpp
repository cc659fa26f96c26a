/*
 * Checks the tween calls for movement, scale, rotation and paths against a bare world stepped by
 * hand. Each test starts tweens on an object, runs quarter-second frames and compares the object's
 * transform and the returned handle with values worked out from the easing curve. A tween of one
 * second therefore ends on the fourth frame at normal time scale. The later tests cover replacing,
 * killing, time scale, destruction and cloning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_runner.h"

using tp::Ease;
using tp::Vec3;

namespace {

constexpr float kTol = 1e-4f;

// Compares component by component, since interpolated values carry float rounding. Checks that use
// EXPECT_EQ instead demand the exact target.
void expectNear(Vec3 a, Vec3 b, const std::string& what, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Frames of a quarter second: 4 per game second.
class Tweens : public ::testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(0.25f);
  }
  tp::World world;
  // Must stay declared after world: members are initialised in declaration order, and this one
  // calls world.create.
  tp::SceneObject& obj = world.create("o");
};

TEST_F(Tweens, EachKindEndsExactlyOnItsTargetAfterItsDuration) {
  struct Row {
    std::string name;
    std::function<tp::TweenHandle(tp::SceneObject&)> start;
    std::function<Vec3(const tp::SceneObject&)> read;
    Vec3 target;
  };
  // The lambdas take the object as a parameter, so each row runs on a fresh one and no tween can
  // replace that of another row.
  const std::vector<Row> rows = {
      {"moveTo", [](auto& o) { return tp::Tween::moveTo(o, {3, -2, 7}, 1.0f); }, [](auto& o) { return o.position(); },
       {3, -2, 7}},
      {"scaleTo vector", [](auto& o) { return tp::Tween::scaleTo(o, Vec3{2, 0.5f, 1}, 1.0f); },
       [](auto& o) { return o.localScale(); }, {2, 0.5f, 1}},
      {"scaleTo uniform", [](auto& o) { return tp::Tween::scaleTo(o, 0.0f, 1.0f); },
       [](auto& o) { return o.localScale(); }, {0, 0, 0}},
      {"rotateTo", [](auto& o) { return tp::Tween::rotateTo(o, {0, 90, 0}, 1.0f); },
       [](auto& o) { return o.rotation() * Vec3::forward(); }, {1, 0, 0}},  // heading 90 faces +x
      {"path", [](auto& o) { return tp::Tween::path(o, {{1, 0, 0}, {1, 0, 5}}, 1.0f); },
       [](auto& o) { return o.position(); }, {1, 0, 5}},
  };
  for (const Row& row : rows) {
    auto& o = world.create(row.name);
    const Vec3 before = row.read(o);
    auto handle = row.start(o);
    expectNear(row.read(o), before, row.name + ": nothing moves before the next frame");
    // Three of four frames. With the out-quad default the way covered is 1 - 0.25 * 0.25 = 0.9375,
    // close to the target but still measurably short of it.
    frames(3);
    EXPECT_TRUE(handle.active()) << row.name;
    EXPECT_GT(distance(row.read(o), before), 0.01f) << row.name << " moves on the way";
    EXPECT_GT(distance(row.read(o), row.target), 0.001f) << row.name << " is not there before its time";
    frames(1);
    // The tolerance is much tighter than kTol: the last frame has to land on the target itself,
    // not merely near it.
    expectNear(row.read(o), row.target, row.name, 1e-6f);
    EXPECT_FALSE(handle.active()) << row.name;
    frames(2);
    expectNear(row.read(o), row.target, row.name + " stays", 1e-6f);
  }
}

TEST_F(Tweens, TheDefaultCurveStartsFastAndSettles) {
  tp::Tween::moveTo(obj, {4, 0, 0}, 1.0f);  // out-quad: half the time covers three quarters
  frames(2);
  EXPECT_NEAR(obj.position().x, 3.0f, kTol);
  // Replaces the first tween at x = 3, so half of the linear way back to 0 is 1.5.
  tp::Tween::moveTo(obj, {0, 0, 0}, 1.0f, Ease::Linear);
  frames(2);
  EXPECT_NEAR(obj.position().x, 1.5f, kTol);
}

TEST_F(Tweens, RotationTakesTheShorterWayRound) {
  struct Row {
    float fromYaw, toYaw, midYaw;
  };
  // From 350 to 10 is 20 degrees forward through 0, not 340 back. From 90 to 300 is 150 back
  // rather than 210 forward, so halfway lies at 90 - 75 = 15.
  const std::vector<Row> rows = {{350, 10, 0}, {10, 350, 0}, {0, 90, 45}, {270, 0, 315}, {90, 300, 15}};
  for (const Row& row : rows) {
    obj.setEulerAngles({0, row.fromYaw, 0});
    tp::Tween::rotateTo(obj, {0, row.toYaw, 0}, 1.0f, Ease::Linear);
    frames(2);
    const tp::Quat expected = tp::Quat::euler(0, row.midYaw, 0);
    // Compares rotations instead of yaw numbers, because one rotation can be written as several
    // angles, such as 350 and -10.
    EXPECT_LT(tp::angleBetween(obj.rotation(), expected), 0.01f)
        << row.fromYaw << " -> " << row.toYaw << " passes " << row.midYaw << ", at "
        << obj.eulerAngles().y;
    frames(2);
    EXPECT_LT(tp::angleBetween(obj.rotation(), tp::Quat::euler(0, row.toYaw, 0)), 0.01f);
  }
}

TEST_F(Tweens, PathKeepsOneSpeedOverSegmentsOfAnyLength) {
  obj.setPosition({0, 1, 0});
  // From (0,1,0): one unit along x, then three along z: four units in four seconds.
  tp::Tween::path(obj, {{1, 1, 0}, {1, 1, 3}}, 4.0f, Ease::Linear);
  // At one unit per second a frame covers a quarter unit, so the corner falls on frame 4. If each
  // segment took an equal share of the time, it would come at frame 8.
  const std::vector<Vec3> expected = {{0.25f, 1, 0}, {0.5f, 1, 0}, {0.75f, 1, 0}, {1, 1, 0},
                                      {1, 1, 0.25f}, {1, 1, 0.5f}, {1, 1, 0.75f}, {1, 1, 1}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    frames(1);
    expectNear(obj.position(), expected[i], "frame " + std::to_string(i + 1));
  }
  // Frames 9 to 16 complete the four seconds.
  frames(8);
  EXPECT_EQ(obj.position(), (Vec3{1, 1, 3}));
}

TEST_F(Tweens, PathWithTheDefaultCurveAndRepeatedPoints) {
  obj.setPosition({0, 0, 0});
  // The first point equals the start and the second is repeated, giving segments of zero length.
  // They must add nothing to the total of four units and must not upset the interpolation.
  tp::Tween::path(obj, {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 2}}, 2.0f);
  frames(4);  // half the time: three quarters of the four units
  // Three units along the path are two along x and then one along z.
  expectNear(obj.position(), {2, 0, 1}, "halfway in time");
  frames(4);
  EXPECT_EQ(obj.position(), (Vec3{2, 0, 2}));
}

TEST_F(Tweens, ALaterTweenOfTheSameKindReplacesTheEarlierOne) {
  // A path and a moveTo both drive the position and so replace each other; the rotation started
  // next is another kind and keeps running.
  auto first = tp::Tween::path(obj, {{0, 0, 10}}, 1.0f, Ease::Linear);
  auto spin = tp::Tween::rotateTo(obj, {0, 90, 0}, 1.0f);
  frames(2);
  const Vec3 halfway = obj.position();
  auto second = tp::Tween::moveTo(obj, {-4, 0, 5}, 1.0f, Ease::Linear);
  // The first handle is inactive as soon as the second tween starts, before a frame has run.
  EXPECT_FALSE(first.active());
  EXPECT_TRUE(spin.active());
  frames(2);
  // The first tween stopped at (0, 0, 5), so half of the way to (-4, 0, 5) is (-2, 0, 5).
  expectNear(obj.position(), lerp(halfway, {-4, 0, 5}, 0.5f), "the second starts from where the first was");
  frames(2);
  EXPECT_EQ(obj.position(), (Vec3{-4, 0, 5}));
  EXPECT_LT(tp::angleBetween(obj.rotation(), tp::Quat::euler(0, 90, 0)), 0.01f) << "another kind is left running";
}

TEST_F(Tweens, KillStopsWhereItIs) {
  auto handle = tp::Tween::scaleTo(obj, 3.0f, 1.0f, Ease::Linear);
  frames(2);
  handle.kill();
  EXPECT_FALSE(handle.active());
  frames(4);
  // Half of the linear way from scale 1 to 3 is 2. The kill neither finishes the tween nor returns
  // to the start.
  expectNear(obj.localScale(), {2, 2, 2}, "held at the kill");
  tp::Tween::moveTo(obj, {1, 1, 1}, 1.0f);
  // Killed before its first frame, the move has not touched the position, which stays at the
  // origin.
  tp::Tween::killAll(obj);
  frames(4);
  EXPECT_EQ(obj.position(), (Vec3{0, 0, 0}));
}

TEST_F(Tweens, ZeroDurationSetsTheValueAtOnce) {
  // No frame runs in this test: the value is set within the call, and the handle comes back
  // already finished.
  auto handle = tp::Tween::moveTo(obj, {5, 5, 5}, 0.0f);
  EXPECT_EQ(obj.position(), (Vec3{5, 5, 5}));
  EXPECT_FALSE(handle.active());
}

TEST_F(Tweens, RunsOnGameTime) {
  world.setTimeScale(2.0f);
  auto handle = tp::Tween::moveTo(obj, {1, 0, 0}, 1.0f);
  // Two frames of 0.25 s at scale 2 give 2 * 0.25 * 2 = 1 game second, the whole duration.
  frames(2);  // half a real second is one game second
  EXPECT_EQ(obj.position(), (Vec3{1, 0, 0}));
  world.setTimeScale(0.0f);
  tp::Tween::moveTo(obj, {2, 0, 0}, 1.0f);
  frames(8);
  EXPECT_EQ(obj.position(), (Vec3{1, 0, 0})) << "paused game time holds it";
}

TEST_F(Tweens, DestroyingTheObjectMidwayEndsItsTweens) {
  auto move = tp::Tween::moveTo(obj, {9, 9, 9}, 1.0f);
  auto spin = tp::Tween::rotateTo(obj, {0, 180, 0}, 1.0f);
  frames(1);
  // From here on the test uses the handles and a lookup by name, not obj, whose object is going
  // away.
  world.destroy(obj);
  frames(1);
  EXPECT_FALSE(move.active());
  EXPECT_FALSE(spin.active());
  spin.kill();  // harmless on a gone object
  frames(4);
  EXPECT_EQ(world.find("o"), nullptr);
}

TEST_F(Tweens, ACloneRunsNoneOfTheOriginalsTweens) {
  tp::Tween::moveTo(obj, {8, 0, 0}, 1.0f, Ease::Linear);
  // Eight units in four linear frames are two per frame, so the clone is made at x = 2.
  frames(1);
  auto& copy = world.instantiate(obj);
  frames(3);
  EXPECT_EQ(obj.position(), (Vec3{8, 0, 0}));
  expectNear(copy.position(), {2, 0, 0}, "the clone stays where it was made");
  // The clone has a TweenRunner of its own, but an idle one; the original's move is not carried
  // over.
  EXPECT_EQ(copy.get<tp::TweenRunner>()->running(), 0);
}

}  // namespace
