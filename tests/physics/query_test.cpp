// The explosion impulse, the sphere overlap and the ray.
#include <algorithm>

#include "physics/physics_fixture.h"

namespace {

using physics_test::PhysicsTest;
using tp::Vec3;

class PhysicsQueries : public PhysicsTest {
 protected:
  // Free bodies without gravity, level with the origin along +x.
  std::vector<tp::SceneObject*> row(std::initializer_list<float> xs) {
    std::vector<tp::SceneObject*> out;
    for (float x : xs) {
      // The name takes the index from the current size, before the push. At 0.5 wide, bodies one
      // unit apart leave a gap and do not disturb each other.
      auto& b = block("b" + std::to_string(out.size()), {x, 0, 0}, {0.5f, 0.5f, 0.5f});
      body(b).setUseGravity(false);
      out.push_back(&b);
    }
    // With gravity off, this tick leaves the bodies where they were placed.
    ticks(1);
    return out;
  }
};

// The fall-off is linear in the distance to the body's centre, giving 3, 2 and 1. Measured to the
// nearest face, the first would be 3.25. The body at 5 lies outside the radius of 4 and gets
// exactly nothing.
TEST_F(PhysicsQueries, ABlastPushesOnlyWhatIsWithinItsRadiusFallingOffWithDistance) {
  const auto bodies = row({1, 2, 3, 5});
  for (auto* b : bodies) body(*b).addExplosionForce(4, Vec3::zero(), 4);
  ticks(1);
  EXPECT_NEAR(body(*bodies[0]).velocity().x, 4 * (1 - 1 / 4.0f), 1e-3f);  // mass 1
  EXPECT_NEAR(body(*bodies[1]).velocity().x, 4 * (1 - 2 / 4.0f), 1e-3f);
  EXPECT_NEAR(body(*bodies[2]).velocity().x, 4 * (1 - 3 / 4.0f), 1e-3f);
  EXPECT_EQ(body(*bodies[3]).velocity(), Vec3::zero());
  EXPECT_NEAR(body(*bodies[0]).velocity().y, 0, 1e-6f);
}

TEST_F(PhysicsQueries, TheUpwardModifierLiftsWhatTheBlastThrowsAndARadiusOfZeroThrowsNothing) {
  const auto bodies = row({2, 6});
  body(*bodies[0]).addExplosionForce(5, Vec3::zero(), 10, 2);
  // The centre is 1 unit from this body, so only the zero radius keeps it still. A fall-off of
  // distance over radius would divide by zero here.
  body(*bodies[1]).addExplosionForce(5, {6, 0, 1}, 0, 2);
  ticks(1);
  const Vec3 v = body(*bodies[0]).velocity();
  // The modifier lowers the blast's centre for the direction only. Strength still uses the true
  // distance of 2, giving 4; the lowered centre is 2.83 away and would give about 3.6.
  const float expected = 5 * (1 - 2 / 10.0f);
  EXPECT_NEAR(v.length(), expected, 1e-3f);
  EXPECT_NEAR(v.y / v.x, 1, 1e-3f);  // from (0, -2, 0) to (2, 0, 0): 45 degrees up
  EXPECT_EQ(body(*bodies[1]).velocity(), Vec3::zero());
}

// No tick runs before the query, so it must see the objects as they were just placed.
TEST_F(PhysicsQueries, SphereOverlapFindsEachObjectWhoseActiveVolumeReachesIntoIt) {
  auto& near = box("near", {2.4f, 0, 0});  // its face at 1.9
  auto& rotated = box("rotated", {0, 0, 2.6f});
  rotated.setRotation(tp::Quat::euler(0, 45, 0));  // a corner at 2.6 - 0.707
  box("far", {0, 0, -3});
  auto& ball = world.create("ball");
  ball.setPosition({-2.4f, 0, 0});
  ball.add<tp::SphereVolume>(0.5f);
  // The unit box reaches down to 1.8, inside the sphere, while the small one stops at 2.2. The
  // object is listed once.
  auto& twice = box("twice", {0, 2.3f, 0});
  twice.add<tp::BoxVolume>(tp::Vec3{0.2f, 0.2f, 0.2f});
  // Its top face at -1 would be well inside the sphere, so only the disabled volume keeps it out.
  auto& off = box("off", {0, -1.5f, 0});
  off.get<tp::BoxVolume>()->setEnabled(false);
  auto& hidden = box("hidden", {0, 0, 0});
  hidden.setActive(false);
  std::vector<tp::SceneObject*> found = physics.overlapSphere(Vec3::zero(), 2);
  std::vector<tp::SceneObject*> expected{&near, &rotated, &ball, &twice};
  // Sorting by address makes the comparison independent of the query's order, while a duplicate
  // would still fail it.
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  // The sphere reaches z = -3.6 and the near face of "far" is at -3.5, a miss by 0.1.
  EXPECT_TRUE(physics.overlapSphere({0, 0, -5}, 1.4f).empty());
}

TEST_F(PhysicsQueries, TheRayHitsTheNearestActiveVolumeWithPointNormalAndDistance) {
  auto& front = box("front", {0, 0, 5}, {2, 2, 2});
  box("behind", {0, 0, 9}, {2, 2, 2});
  auto& off = box("off", {0, 0, 2}, {1, 1, 1});
  off.get<tp::BoxVolume>()->setEnabled(false);
  // The direction has length 2, but the distance comes back in world units: 4, to the front face
  // at 5 - 1.
  auto hit = physics.raycast({0, 0, 0}, {0, 0, 2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &front);
  EXPECT_NEAR(hit->distance, 4, 1e-5f);
  EXPECT_NEAR(hit->point.z, 4, 1e-5f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-5f);
  // The range of 3.9 ends just short of the face at 4.
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 3.9f));
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 1, 0}));
}

TEST_F(PhysicsQueries, TheRayMeetsScaledTurnedBoxesAndSpheresButNotOneItStartsIn) {
  auto& slab = box("slab", {3, 0, 0});
  slab.setLocalScale({1, 1, 4});
  slab.setRotation(tp::Quat::euler(0, 90, 0));  // now 4 long along x: from 1 to 5
  auto& ball = world.create("ball");
  ball.setPosition({0, 0, -3});
  ball.add<tp::SphereVolume>(1.0f);
  auto hit = physics.raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &slab);
  EXPECT_NEAR(hit->distance, 1, 1e-4f);
  // The normal is in world space and faces the ray, whatever the slab's own rotation.
  EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
  // The ray starts at the slab's centre. The slab is not reported, not even where the ray leaves
  // it at x = 5, and nothing lies beyond.
  auto fromInside = physics.raycast({3, 0, 0}, {1, 0, 0});
  EXPECT_FALSE(fromInside);
  auto onBall = physics.raycast({0, 0, 0}, {0, 0, -1});
  ASSERT_TRUE(onBall);
  EXPECT_EQ(onBall->object, &ball);
  // The ball's near surface is at -3 + 1 = -2.
  EXPECT_NEAR(onBall->distance, 2, 1e-4f);
}

}  // namespace
