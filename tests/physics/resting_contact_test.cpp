// Boxes laid exactly on each other hold from the first tick on the small-step solver.
#include "physics/physics_fixture.h"

namespace {

using physics_test::PhysicsTest;

tp::PhysicsSettings awake(int softSubsteps, float boxMargin = tp::SoftStepTuning{}.boxContactMargin) {
  tp::PhysicsSettings s;
  s.sleeping = false;
  s.settlingSubsteps = 1;  // whole ticks, as a tower lives after its first seconds
  s.softStep.substeps = softSubsteps;
  s.softStep.settlingSubsteps = softSubsteps;
  s.softStep.boxContactMargin = boxMargin;
  return s;
}

class BoxesLaidOnEachOther : public PhysicsTest {
 protected:
  BoxesLaidOnEachOther() : PhysicsTest(awake(4)) {}
};

// A hair apart, the upper box would fall a whole tick into the lower one and bounce.
TEST_F(BoxesLaidOnEachOther, TheUpperOneDoesNotFallIntoTheLowerOne) {
  ground();
  block("lower", {0, 0.5f, 0});
  auto& upper = block("upper", {0, 1.5f + 1e-5f, 0});
  ticks(1);
  EXPECT_LT(body(upper).velocity().length(), 0.02f);
  ticks(500);
  EXPECT_NEAR(upper.position().y, 1.5f, 0.005f);
  EXPECT_NEAR(upper.position().x, 0.0f, 0.001f);
  EXPECT_NEAR(upper.position().z, 0.0f, 0.001f);
  EXPECT_EQ(log(upper).begins.size(), 1u);
  EXPECT_TRUE(log(upper).ends.empty());
}

class BoxesWithoutTheMargin : public PhysicsTest {
 protected:
  BoxesWithoutTheMargin() : PhysicsTest(awake(4, 0.0f)) {}
};

// Bullet's own box test finds no contact until the boxes overlap: what the margin mends.
TEST_F(BoxesWithoutTheMargin, LetTheUpperOneFallAFullTick) {
  ground();
  block("lower", {0, 0.5f, 0});
  auto& upper = block("upper", {0, 1.5f + 1e-5f, 0});
  ticks(1);
  EXPECT_GT(body(upper).velocity().length(), 0.1f);
}

}  // namespace
