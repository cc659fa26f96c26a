// Boxes laid exactly on each other hold from the first tick on the small-step solver.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "physics/physics_fixture.h"

namespace {

using physics_test::PhysicsTest;

tp::PhysicsSettings awake(int softSubsteps, float boxMargin = tp::SoftStepTuning{}.boxContactMargin) {
  tp::PhysicsSettings s;
  s.sleeping = false;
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

// A column laid exactly touching, on the small-step solver: its springs hold the weight
// above each contact from the first tick, so the column neither sinks into them (by the
// square of its height, were each spring to sink by its load) nor bounces.
class ColumnLaidTouching : public PhysicsTest, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr float kHeight = 0.6f;
  ColumnLaidTouching() : PhysicsTest(awake(4)) {
    ground();
    for (int i = 0; i < GetParam(); ++i)
      boxes.push_back(&block("box", {0, kHeight * (static_cast<float>(i) + 0.5f), 0}, {1, kHeight, 1}));
  }
  float laidY(std::size_t i) const { return kHeight * (static_cast<float>(i) + 0.5f); }
  // The most any of the first `count` boxes sank below or rose above where it was
  // laid, and the fastest any moved, over `n` ticks.
  void watch(int n, std::size_t count, float& moved, float& fastest) {
    moved = fastest = 0;
    for (int t = 0; t < n; ++t) {
      ticks(1);
      for (std::size_t i = 0; i < count; ++i) {
        moved = std::max(moved, std::abs(boxes[i]->position().y - laidY(i)));
        fastest = std::max(fastest, body(*boxes[i]).velocity().length());
      }
    }
  }
  std::vector<tp::SceneObject*> boxes;
};

TEST_P(ColumnLaidTouching, StaysWhereItWasLaid) {
  float moved, fastest;
  watch(150, boxes.size(), moved, fastest);
  EXPECT_LT(moved, 0.001f);
  EXPECT_LT(fastest, 0.01f);
  for (tp::SceneObject* b : boxes) {
    EXPECT_NEAR(b->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b->position().z, 0.0f, 1e-4f);
  }
}

// The weight a spring was set to hold goes with what lay on it: the boxes left do not
// jump up when the upper half of the column is taken away.
TEST_P(ColumnLaidTouching, PushesNothingOnceTheWeightAboveIsGone) {
  ticks(50);
  const std::size_t kept = boxes.size() / 2;
  for (std::size_t i = kept; i < boxes.size(); ++i) world.destroy(*boxes[i]);
  float moved, fastest;
  watch(100, kept, moved, fastest);
  EXPECT_LT(moved, 0.001f);
  EXPECT_LT(fastest, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Heights, ColumnLaidTouching, ::testing::Values(4, 10, 20),
                         [](const auto& info) { return std::to_string(info.param) + "Boxes"; });

using BoxesLaidOffTheEdge = BoxesLaidOnEachOther;

// The weight a contact is set to hold is the share that balances the load over what it
// rests on; a load beyond the edge has no balance, and the box on top still tips off
// and falls, no faster than its drop gives.
TEST_F(BoxesLaidOffTheEdge, TheUpperOneTipsOffAndFallsNoFasterThanItsDrop) {
  ground();
  block("lower", {0, 0.5f, 0});
  auto& upper = block("upper", {0.7f, 1.5f, 0});
  float fastest = 0;
  for (int t = 0; t < 150; ++t) {
    ticks(1);
    fastest = std::max(fastest, body(upper).velocity().length());
  }
  EXPECT_LT(upper.position().y, 1.0f);
  EXPECT_LT(fastest, std::sqrt(2 * 9.81f * 1.5f) + 1);
}

}  // namespace
