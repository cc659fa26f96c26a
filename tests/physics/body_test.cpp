// Rigid bodies: gravity, velocity, freezing, kinematic bodies, moves by code, friction,
// clones, scale and sleeping.
#include "physics/physics_fixture.h"

namespace {

using physics_test::PhysicsTest;
using tp::Axis;
using tp::Vec3;

class PhysicsBodies : public PhysicsTest {};

TEST_F(PhysicsBodies, FallUnderGravityAndComeToRestOnTheGround) {
  ground();
  auto& b = block("b", {0, 5, 0});
  // The exact drop is 1.226, to a height of 3.774. Updating speed before position in whole ticks
  // would give 1.275, which the tolerance of 0.1 allows for.
  ticks(25);  // 0.5 s of free fall
  EXPECT_NEAR(body(b).velocity().y, -9.81f * 0.5f, 0.05f);
  EXPECT_NEAR(b.position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
  ticks(200);
  // The ground's top is at 0, so a unit cube rests with its centre at 0.5.
  EXPECT_NEAR(b.position().y, 0.5f, 0.01f);
  EXPECT_TRUE(body(b).isSleeping());
  // An exact comparison: a sleeping body reports no leftover drift.
  EXPECT_EQ(body(b).velocity(), Vec3::zero());
}

// One way to keep a body from falling. A plain function pointer is enough because the lambdas
// below capture nothing.
struct Hold {
  const char* name;
  void (*apply)(tp::RigidBody&);
};

class ABodyHeldUp : public PhysicsTest, public ::testing::WithParamInterface<Hold> {};

TEST_P(ABodyHeldUp, StaysInTheAirUntilReleased) {
  ground();
  auto& b = block("b", {0, 5, 0});
  GetParam().apply(body(b));
  // One second, in which a free body would have dropped about 4.9 units.
  ticks(50);
  EXPECT_NEAR(b.position().y, 5, 1e-4f);
  // All three holds are undone, whichever one was applied, so the test body needs no branch per
  // case.
  body(b).clearFreezes();
  body(b).setUseGravity(true);
  body(b).setKinematic(false);
  // Half a second of falling brings the block to about 3.8. It would stay at 5 if the release left
  // it asleep.
  ticks(25);
  EXPECT_LT(b.position().y, 4);
}

INSTANTIATE_TEST_SUITE_P(Physics, ABodyHeldUp,
                         ::testing::Values(Hold{"GravityOff", [](tp::RigidBody& r) { r.setUseGravity(false); }},
                                           Hold{"HeightFrozen", [](tp::RigidBody& r) { r.freezePosition(Axis::Y); }},
                                           Hold{"Kinematic", [](tp::RigidBody& r) { r.setKinematic(true); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The frozen z part is dropped as the velocity is set, before any tick runs. Along x, 2 units per
// second for 0.5 s gives 1.
TEST_F(PhysicsBodies, AVelocitySetIsReadBackAtOnceAndFrozenAxesKeepNone) {
  auto& b = block("b", {0, 5, 0});
  body(b).setUseGravity(false);
  body(b).freezePosition(Axis::Z);
  body(b).setVelocity({2, 0, 3});
  EXPECT_EQ(body(b).velocity(), (Vec3{2, 0, 0}));
  ticks(25);
  EXPECT_NEAR(b.position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(b.position().z, 0, 1e-6f);
}

TEST_F(PhysicsBodies, ABodyMovedByCodeArrivesAtRestUnlessCodeGivesItASpeed) {
  auto& a = block("a", {0, 50, 0});
  auto& b = block("b", {5, 50, 0});
  ticks(50);  // both fall at about 10 units per second
  // The move discards the fall speed, so after one tick only that tick's gravity is left: 9.81 *
  // 0.02 = 0.196. Block b gets its speed after the move, and that speed survives.
  a.setPosition({0, 50, 0});
  b.setPosition({5, 50, 0});
  body(b).setVelocity({3, 0, 0});
  ticks(1);
  EXPECT_NEAR(body(a).velocity().length(), 9.81f * tp::World::kFixedDeltaTime, 1e-3f);
  EXPECT_NEAR(body(b).velocity().x, 3, 1e-4f);
  EXPECT_NEAR(body(b).velocity().y, -9.81f * tp::World::kFixedDeltaTime, 1e-3f);
}

// The paddle is given no velocity. Its speed comes from its displacement, 0.04 per 0.02 s tick,
// and that is what it pushes with.
TEST_F(PhysicsBodies, AKinematicBodyMovedByCodePushesWhatItMeets) {
  ground();
  auto& crate = block("crate", {0, 0.5f, 0});
  auto& paddle = block("paddle", {-1.5f, 0.5f, 0});
  body(paddle).setKinematic(true);
  ticks(60);
  // The paddle's leading face goes from -1 to 1, closing a gap of 0.5 before it meets the crate's
  // face at -0.5.
  for (int i = 0; i < 50; ++i) {
    paddle.translate({0.04f, 0, 0});  // 2 units per second
    ticks(1);
  }
  EXPECT_NEAR(body(paddle).velocity().x, 2, 0.01f);
  EXPECT_GT(crate.position().x, 0.9f);  // shoved along ahead of the paddle
  EXPECT_NEAR(paddle.position().x, 0.5f, 1e-4f);
}

TEST_F(PhysicsBodies, AFrictionOverrideOfZeroLetsARestingBlockSlideAndClearingItStopsIt) {
  ground();
  auto& slick = block("slick", {0, 0.5f, 0});
  auto& rough = block("rough", {0, 0.5f, 4});
  ticks(150);  // at rest, contacts anchored
  // The override has to reach contacts that already exist, since both blocks have been resting for
  // 3 s.
  body(slick).setFrictionOverride(0.0f);
  for (auto* o : {&slick, &rough}) body(*o).setVelocity({4, 0, 0});
  ticks(25);
  EXPECT_NEAR(slick.position().x, 2.0f, 0.05f);  // no friction: 4 units/s for 0.5 s
  // With friction the block loses about 2.45 units per second each second and gets to about 1.7.
  EXPECT_LT(rough.position().x, 1.9f);
  body(slick).setFrictionOverride(std::nullopt);
  const float x = slick.position().x;
  ticks(150);
  // v squared over 2 * g * friction, where friction is the product of two surfaces at 0.5 each: 16
  // / 4.905 = 3.26. Stopping takes about 1.6 s, well inside the 150 ticks.
  const float stoppingDistance = 4 * 4 / (2 * 9.81f * 0.5f * 0.5f);
  EXPECT_NEAR(slick.position().x - x, stoppingDistance, 0.3f);
  EXPECT_NEAR(body(slick).velocity().length(), 0, 1e-3f);
}

TEST_F(PhysicsBodies, ClonesOfATemplateEachHaveABodyOfTheirOwn) {
  auto& templ = block("templ", {0, 0, 0});
  body(templ).setUseGravity(false);
  body(templ).setMass(2);
  // The template is inactive when it is cloned, yet the clones take part in the physics and the
  // template stays where it is.
  templ.setActive(false);
  auto& a = world.instantiate(templ, {0, 10, 0}, tp::Quat::identity());
  auto& b = world.instantiate(templ, {5, 10, 0}, tp::Quat::identity());
  ticks(1);
  body(a).setVelocity({1, 0, 0});
  ticks(50);
  EXPECT_NEAR(a.position().x, 1, 1e-3f);
  EXPECT_EQ(b.position(), (Vec3{5, 10, 0}));
  EXPECT_EQ(body(b).mass(), 2);
  // Destroying one clone must leave the other's body working: b then rises from 10 to 11 in one
  // second.
  world.destroy(a);
  body(b).setVelocity({0, 1, 0});
  ticks(50);
  EXPECT_NEAR(b.position().y, 11, 1e-3f);
  EXPECT_EQ(templ.position(), Vec3::zero());
}

TEST_F(PhysicsBodies, BoxVolumesFollowTheObjectsScale) {
  ground();
  auto& b = block("b", {0, 3, 0});
  b.setLocalScale({1, 2, 1});
  ticks(150);
  EXPECT_NEAR(b.position().y, 1.0f, 0.01f);
  // The centre is at 1 and the new half height is 1.5, so the bottom starts 0.5 below the ground's
  // surface.
  b.setLocalScale({1, 3, 1});  // grows into the ground and is lifted out of it
  ticks(150);
  EXPECT_NEAR(b.position().y, 1.5f, 0.01f);
}

TEST_F(PhysicsBodies, ASleepingBodyWakesWhenCodeWakesOrPushesIt) {
  ground();
  auto& b = block("b", {0, 0.5f, 0});
  ticks(150);
  // An assertion, because waking proves nothing unless the body was asleep first.
  ASSERT_TRUE(body(b).isSleeping());
  body(b).wakeUp();
  EXPECT_FALSE(body(b).isSleeping());
  ticks(150);
  ASSERT_TRUE(body(b).isSleeping());
  // The blast is 1 unit away with radius 5, so the push is 10 * (1 - 1/5) = 8 along +z for mass 1.
  // Friction takes only about a quarter of a unit per second off that in five ticks.
  body(b).addExplosionForce(10, {0, 0.5f, -1}, 5);
  ticks(5);
  EXPECT_FALSE(body(b).isSleeping());
  EXPECT_GT(body(b).velocity().z, 1);
}

}  // namespace
