// A destroyed object is out of the physics at once, though the engine frees it only at
// the end of the frame: what is built in its place must not meet it.
#include <gtest/gtest.h>

#include "physics/physics_fixture.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

class PhysicsDestroyed : public PhysicsTest {};

TEST_F(PhysicsDestroyed, ABlockBuiltWhereADestroyedOneStandsIsNotPushedAndNeverMeetsIt) {
  ground();
  auto& old = block("old", {0, 0.5f, 0});
  auto& other = block("other", {3, 0.5f, 0});
  ticks(100);
  tp::SceneObject* fresh = nullptr;
  frameWithTicksAfter([&] {
    world.destroy(old);
    fresh = &block("fresh", {0, 0.5f, 0});
  });
  ASSERT_NE(fresh, nullptr);
  EXPECT_LT(tp::distance(fresh->position(), {0, 0.5f, 0}), 1e-3f);
  EXPECT_EQ(log(*fresh).begins, Strings{"ground"});
  EXPECT_TRUE(log(other).ends.empty());
  ticks(50);
  EXPECT_LT(tp::distance(fresh->position(), {0, 0.5f, 0}), 1e-3f);
}

TEST_F(PhysicsDestroyed, QueriesSkipItAtOnce) {
  auto& b = box("target", {0, 0, 5});
  ticks(1);
  world.destroy(b);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}).has_value());
  EXPECT_TRUE(physics.overlapSphere({0, 0, 5}, 1).empty());
}

TEST_F(PhysicsDestroyed, AVolumeGoneByTheStepTouchesNothingAndWakesNothing) {
  ground();
  auto& resting = block("resting", {0, 0.5f, 0});
  ticks(150);
  ASSERT_TRUE(body(resting).isSleeping());
  const tp::Vec3 at = resting.position();
  // Made and destroyed before any step, right through the sleeper.
  frameWithTicksAfter([&] { world.destroy(block("ghost", {0, 0.5f, 0})); });
  EXPECT_TRUE(body(resting).isSleeping());
  EXPECT_EQ(log(resting).begins, Strings{"ground"});
  EXPECT_LT(tp::distance(resting.position(), at), 1e-5f);
}

}  // namespace
}  // namespace physics_test
