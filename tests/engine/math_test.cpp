/*
 * Pins down the conventions of the vector, rotation, matrix and random helpers. Rotations are
 * compared by what they do to a vector or by the angle between them, since q and -q, or two
 * different Euler triples, can be the same rotation. Angles are in degrees.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/math.h"
#include "platform/engine/random.h"

namespace {

void expectNear(tp::Vec3 a, tp::Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotation, HeadingsOfTheWorld) {
  struct Case {
    tp::Vec3 euler;
    tp::Vec3 forward;
  };
  // Positive yaw turns forward from +Z towards +X; positive pitch tips it down.
  for (auto c : {Case{{0, 0, 0}, {0, 0, 1}}, Case{{0, 90, 0}, {1, 0, 0}}, Case{{0, 180, 0}, {0, 0, -1}},
                 Case{{0, 270, 0}, {-1, 0, 0}}, Case{{90, 0, 0}, {0, -1, 0}}, Case{{-90, 0, 0}, {0, 1, 0}}}) {
    expectNear(tp::Quat::euler(c.euler) * tp::Vec3::forward(), c.forward);
  }
}

TEST(Rotation, EulerOrderIsZThenXThenY) {
  tp::Quat q = tp::Quat::euler(30, 40, 50);
  // The rightmost factor acts on the vector first: Z by 50, X by 30, then Y by 40.
  tp::Quat manual = tp::Quat::angleAxis(40, {0, 1, 0}) * tp::Quat::angleAxis(30, {1, 0, 0}) *
                    tp::Quat::angleAxis(50, {0, 0, 1});
  tp::Vec3 p{0.3f, -1.2f, 2.0f};
  expectNear(q * p, manual * p);
}

TEST(Rotation, EulerAnglesRoundTrip) {
  for (tp::Vec3 e : {tp::Vec3{0, 0, 0}, tp::Vec3{15, 45, 0}, tp::Vec3{10, 200, 30}, tp::Vec3{300, 10, 350},
                     tp::Vec3{0, 270, 0}, tp::Vec3{90, 0, 0}}) {
    tp::Quat q = tp::Quat::euler(e);
    tp::Vec3 back = q.eulerAngles();
    // At a pitch of 90 yaw and roll merge, so the angles may differ from e while the rotation
    // stays the same.
    EXPECT_LT(tp::angleBetween(tp::Quat::euler(back), q), 0.01f) << e.x << " " << e.y << " " << e.z;
    EXPECT_GE(back.y, 0.0f);
    EXPECT_LT(back.y, 360.0f);
  }
  expectNear(tp::Quat::euler(0, -90, 0).eulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST(Rotation, SlerpTakesTheShorterArc) {
  tp::Quat a = tp::Quat::euler(0, 350, 0), b = tp::Quat::euler(0, 10, 0);
  // 350 to 10 is 20 degrees through 0; the long way round would give 180.
  tp::Vec3 mid = tp::slerp(a, b, 0.5f).eulerAngles();
  EXPECT_NEAR(mid.y, 0, 1e-3);
}

TEST(Matrix, InverseAndLookRotation) {
  tp::Mat4 m = tp::Mat4::trs({1, 2, 3}, tp::Quat::euler(10, 20, 30), {2, 3, 4});
  tp::Vec3 p{0.5f, -2, 7};
  expectNear(m.inverse().transformPoint(m.transformPoint(p)), p);
  tp::Quat look = tp::Quat::lookRotation({1, -1, 0});
  expectNear(look * tp::Vec3::forward(), tp::Vec3{1, -1, 0}.normalized());
  // Forward alone leaves the roll open, so up is checked too.
  EXPECT_GT((look * tp::Vec3::up()).y, 0);
}

TEST(Random, BoundsAndRepeatability) {
  tp::Random::seed(7);
  std::set<int> seen;
  bool floatEnds = true;
  for (int i = 0; i < 20000; ++i) {
    // The int range leaves out its upper end, while the float range may reach it.
    int v = tp::Random::range(2, 4);
    ASSERT_TRUE(v == 2 || v == 3);
    seen.insert(v);
    float f = tp::Random::range(0.0f, 1.0f);
    floatEnds = floatEnds && f >= 0.0f && f <= 1.0f;
  }
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(floatEnds);
  EXPECT_EQ(tp::Random::range(5, 5), 5);
  tp::Random::seed(99);
  int a = tp::Random::range(0, 1000000);
  tp::Random::seed(99);
  EXPECT_EQ(tp::Random::range(0, 1000000), a);
}

}  // namespace
