/*
 * Projects world points to the screen and back through cameras placed in a small world, and checks
 * screen directions, clip depths, the choice of main camera and rays meeting a level plane. The
 * fixture sets a 540 by 960 screen before each test, and makeCamera adds posed cameras to the
 * fixture's world. The screen size is global to the process, so it is put back afterwards. Results
 * are compared within a tolerance, which in the round trip grows with depth.
 */
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace {

using tp::Vec3;

void expectNear(Vec3 a, Vec3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Takes away the part of d that runs along the ray, so what is left is the perpendicular offset.
// This holds only for a direction of unit length. It measures to the whole line, so a point behind
// the origin would pass too; the round trip test checks the sign of the dot product for that
// reason.
float distanceToRay(const tp::Ray& ray, Vec3 p) {
  Vec3 d = p - ray.origin;
  return (d - ray.direction * tp::dot(d, ray.direction)).length();
}

class CameraProjection : public ::testing::Test {
 protected:
  void SetUp() override { tp::Screen::setSize(540, 960); }
  void TearDown() override { tp::Screen::setSize(tp::Screen::kDefaultWidth, tp::Screen::kDefaultHeight); }
  // The camera belongs to the fixture's world, so the reference is good until the test ends.
  // Calling it again adds another camera and leaves the earlier ones in place.
  tp::Camera& makeCamera(Vec3 position, Vec3 euler, float fov) {
    tp::SceneObject& o = world.create("Camera");
    o.setPosition(position);
    o.setEulerAngles(euler);
    tp::Camera& c = o.add<tp::Camera>();
    c.fieldOfView = fov;
    return c;
  }
  tp::World world;
};

TEST_F(CameraProjection, WorldToScreenToRayRoundTrips) {
  struct Pose {
    Vec3 position, euler;
    float fov;
  };
  const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}, 60},
                        {{-13, 0, -13}, {15, 45, 0}, 50},
                        {{4.5f, 12, 3.5f}, {70, 0, 0}, 75},
                        {{2, 3, -4}, {-20, 200, 10}, 40}};
  // In camera space z is the depth. Some points fall outside the picture on purpose or not: at 40
  // degrees the half width at depth 3 is 3 * tan(20°) * 540 / 960, about 0.61, so x = -2 lands
  // left of the screen and must still come back.
  const Vec3 localPoints[] = {{0, 0, 5}, {1, 1, 8}, {-2, 0.5f, 3}, {0.3f, -1.2f, 20}, {3, -2, 12}};
  for (const Pose& pose : poses) {
    tp::Camera& cam = makeCamera(pose.position, pose.euler, pose.fov);
    for (Vec3 local : localPoints) {
      // Points given in front of the camera, so that every one of them is on screen side.
      Vec3 world = cam.object().localToWorld().transformPoint(local);
      Vec3 screen = cam.worldToScreenPoint(world);
      // Depth is measured along the view axis, not as distance from the camera: {3, -2, 12} must
      // give 12, though it lies about 12.5 away.
      EXPECT_NEAR(screen.z, local.z, 1e-3f);
      tp::Ray ray = cam.screenPointToRay({screen.x, screen.y});
      EXPECT_NEAR(ray.direction.length(), 1.0f, 1e-4f);
      EXPECT_LT(distanceToRay(ray, world), 1e-3f * local.z);
      EXPECT_GT(tp::dot(world - ray.origin, ray.direction), 0.0f);
      expectNear(cam.screenToWorldPoint(screen), world, 2e-3f * local.z);
    }
    // Cameras of earlier poses stay in the world, so each is switched off before the next is made.
    cam.object().setActive(false);
  }
}

TEST_F(CameraProjection, ScreenOriginIsBottomLeftAndXRunsRight) {
  tp::Camera& cam = makeCamera({0, 0, 0}, {0, 0, 0}, 60);
  Vec3 centre = cam.worldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 270, 1e-3f);
  EXPECT_NEAR(centre.y, 480, 1e-3f);
  Vec3 upRight = cam.worldToScreenPoint({1, 1, 10});
  EXPECT_GT(upRight.x, 270);
  EXPECT_GT(upRight.y, 480);
  // The top edge of the view is fov/2 above the axis.
  float top = 10 * std::tan(30 * tp::kDegToRad);
  // The field of view is vertical: at depth 10 the top edge is 10 * tan(30°), about 5.77 above the
  // axis, and must land on the last row, 960.
  EXPECT_NEAR(cam.worldToScreenPoint({0, top, 10}).y, 960, 0.05f);
  // The ray through the bottom-left pixel corner heads down and to the left.
  tp::Ray corner = cam.screenPointToRay({0, 0});
  EXPECT_LT(corner.direction.x, 0);
  EXPECT_LT(corner.direction.y, 0);
  EXPECT_GT(corner.direction.z, 0);
  // Rays start on the near plane rather than at the camera's position. With the camera at zero
  // looking along +z, that makes the origin's z equal to nearClip.
  EXPECT_NEAR(corner.origin.z, cam.nearClip, 1e-4f);
}

TEST_F(CameraProjection, ViewProjectionMapsTheNearAndFarPlanes) {
  tp::Camera& cam = makeCamera({1, 2, 3}, {0, 90, 0}, 60);  // looking along +x
  tp::Mat4 vp = cam.viewProjection();
  // Depth after the projection runs from -1 at the near plane to 1 at the far plane. The yaw of 90
  // degrees turns forward to +x, so the distances are added to x.
  EXPECT_NEAR(vp.transformPoint({1 + cam.nearClip, 2, 3}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(vp.transformPoint({1 + cam.farClip, 2, 3}).z, 1.0f, 1e-3f);
}

TEST_F(CameraProjection, MainPrefersTheTaggedActiveCamera) {
  tp::Camera& first = makeCamera({}, {}, 60);
  EXPECT_EQ(tp::Camera::main(), &first);
  tp::Camera& tagged = makeCamera({}, {}, 60);
  tagged.object().setTag("MainCamera");
  EXPECT_EQ(tp::Camera::main(), &tagged);
  tagged.object().setActive(false);
  EXPECT_EQ(tp::Camera::main(), &first);
  // A disabled component rules a camera out just as an inactive object does. With neither camera
  // left, main() gives null, so callers must be ready for that.
  first.setEnabled(false);
  EXPECT_EQ(tp::Camera::main(), nullptr);
}

}  // namespace

namespace {

// The point under a screen point at a given height: the ray through it meets that plane.
TEST_F(CameraProjection, TheRayThroughAScreenPointMeetsAHorizontalPlaneUnderIt) {
  tp::Camera& cam = makeCamera({-13, 8, -13}, {15, 45, 0}, 60);
  // Two of the heights lie below the camera at 8 and one above it, so the plane is met by falling
  // and by climbing rays.
  for (Vec3 p : {Vec3{1, 2, 1}, Vec3{3, 0.6f, -1}, Vec3{-2, 9, 2}}) {
    const Vec3 s = cam.worldToScreenPoint(p);
    const auto hit = cam.screenPointToRay({s.x, s.y}).atHeight(p.y);
    ASSERT_TRUE(hit.has_value());
    expectNear(*hit, p, 2e-3f);
  }
  struct Case {
    const char* what;
    tp::Ray ray;
    float minSlope;
  };
  // A level ray never changes height, and one going straight up from 1 would meet height 0 only
  // behind its origin. Both must give no value rather than a point.
  for (const Case& c : {Case{"level", {{0, 1, 0}, {1, 0, 0}}, 1e-6f},
                        Case{"grazing", {{0, 1, 0}, Vec3{1, 0.01f, 0}.normalized()}, 0.05f},
                        Case{"away from the plane", {{0, 1, 0}, {0, 1, 0}}, 1e-6f}})
    EXPECT_FALSE(c.ray.atHeight(0, c.minSlope).has_value()) << c.what;
}

}  // namespace
