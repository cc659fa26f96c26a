// Where the finger holds a lifted block, for rays from steep to level.
#include "tower/finger_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using fingerPoint::Method;

struct Case {
  const char* name;
  tp::Ray ray;
  tp::Vec3 last;   // the finger's previous point
  tp::Vec3 axis;   // the block's long axis
  Method method;
  tp::Vec3 at;     // expected, at height 2
};

tp::Vec3 unit(tp::Vec3 v) { return v.normalized(); }

class FingerPoint : public ::testing::TestWithParam<Case> {};

TEST_P(FingerPoint, LiesUnderTheFingerAtTheBlocksHeight) {
  const Case c = GetParam();
  const auto p = fingerPoint::on(c.ray, 2, c.last, c.axis);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->method, c.method);
  EXPECT_NEAR(p->at.x, c.at.x, 1e-4f);
  EXPECT_FLOAT_EQ(p->at.y, 2);
  EXPECT_NEAR(p->at.z, c.at.z, 1e-4f);
  // Always on the ray's level trace: the finger is over it.
  const tp::Vec3 d{c.ray.direction.x, 0, c.ray.direction.z};
  const tp::Vec3 r{p->at.x - c.ray.origin.x, 0, p->at.z - c.ray.origin.z};
  EXPECT_NEAR(d.x * r.z - d.z * r.x, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, FingerPoint,
    ::testing::Values(
        // From 10 up, 45 degrees down: the plane is met 8 ahead.
        Case{"SteepMeetsThePlane", {{0, 10, 0}, unit({0, -1, 1})}, {5, 2, 5}, {1, 0, 0}, Method::Plane, {0, 2, 8}},
        // Level at the block's height: the trace (the z axis) crosses the axis line through (3, 2, 5).
        Case{"LevelCrossesTheBlocksAxis", {{0, 2, 0}, {0, 0, 1}}, {3, 2, 5}, {1, 0, 0}, Method::AlongAxis, {0, 2, 5}},
        Case{"SlightlyRisingCrossesTheBlocksAxis", {{0, 2, 0}, unit({0, 0.05f, 1})}, {3, 2, 5}, {-1, 0, -1},
             Method::AlongAxis, {0, 2, 2}},
        // The axis runs along the trace: the point goes straight across to it.
        Case{"AxisAlongTheTraceGoesAcross", {{0, 2, 0}, {0, 0, 1}}, {3, 2, 5}, {0.1f, 0, 1}, Method::Across, {0, 2, 5}},
        // Pointing up, away from a plane below: the trace still tells the side.
        Case{"AwayFromThePlaneCrossesTheBlocksAxis", {{0, 3, 0}, unit({1, 0.5f, 1})}, {4, 2, 0}, {0, 0, 1},
             Method::AlongAxis, {4, 2, 4}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(FingerPointUpright, ARayStraightDownMeetsThePlaneAndOneStraightUpHasNoPoint) {
  const auto down = fingerPoint::on({{1, 9, 1}, {0, -1, 0}}, 2, {}, {1, 0, 0});
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->method, Method::Plane);
  EXPECT_FALSE(fingerPoint::on({{1, 3, 1}, {0, 1, 0}}, 2, {}, {1, 0, 0}).has_value()) << "up, away from the plane";
}

}  // namespace
