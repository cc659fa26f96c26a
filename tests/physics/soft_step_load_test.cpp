// The weight the small-step solver gives each contact before it solves: read back from
// the points after one tick of a hand-made scene (a box of weight W on the ground or on
// another box, with the contact points placed by hand).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/soft_step_solver.h"

namespace {

constexpr btScalar kTick = 0.02f;
constexpr btScalar kGravity = 9.81f;

struct Scene {
  Scene() : solver(tp::SoftStepTuning{}, btVector3(0, -kGravity, 0)) {
    info.m_timeStep = kTick;
    ground = makeBody(0, btVector3(0, -0.5f, 0), {10, 0.5f, 10});
  }
  // A dispatcher would release them; here the points' kept memory goes with them.
  ~Scene() {
    for (auto& m : manifolds) m->clearManifold();
  }
  btRigidBody* makeBody(btScalar mass, const btVector3& at, const btVector3& half = {0.5f, 0.5f, 0.5f}) {
    shapes.push_back(std::make_unique<btBoxShape>(half));
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, shapes.back().get(), inertia));
    btRigidBody* b = bodies.back().get();
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    b->updateInertiaTensor();
    if (mass > 0) {
      b->setGravity(btVector3(0, -kGravity, 0));
      b->applyGravity();
    }
    return b;
  }
  // `upper` resting on `lower` at the given points (world), with the normal from lower
  // into upper.
  btPersistentManifold& touch(btRigidBody* upper, btRigidBody* lower, const std::vector<btVector3>& points,
                              const btVector3& normal = {0, 1, 0}) {
    manifolds.push_back(std::make_unique<btPersistentManifold>(upper, lower, 0, 0.02f, 0.02f));
    btPersistentManifold& m = *manifolds.back();
    for (const btVector3& p : points) {
      btManifoldPoint pt(upper->getWorldTransform().invXform(p), lower->getWorldTransform().invXform(p), normal, 0);
      pt.m_positionWorldOnA = pt.m_positionWorldOnB = p;
      pt.m_combinedFriction = 0.25f;
      m.addManifoldPoint(pt);
    }
    return m;
  }
  void tick() {
    std::vector<btCollisionObject*> objects;
    for (auto& b : bodies) objects.push_back(b.get());
    std::vector<btPersistentManifold*> ms;
    for (auto& m : manifolds) ms.push_back(m.get());
    solver.solveGroup(objects.data(), static_cast<int>(objects.size()), ms.data(), static_cast<int>(ms.size()), nullptr,
                      0, info, nullptr, nullptr);
  }
  // The weight each point was given for the tick, in units of one box's weight.
  static std::vector<btScalar> shares(const btPersistentManifold& m) {
    std::vector<btScalar> out;
    for (int i = 0; i < m.getNumContacts(); ++i) {
      const auto* kept = static_cast<const tp::physics_detail::PointMemory*>(m.getContactPoint(i).m_userPersistentData);
      out.push_back(kept ? kept->held / (kGravity * kTick) : 0);
    }
    return out;
  }

  tp::physics_detail::SoftStepSolver solver;
  btContactSolverInfo info;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btPersistentManifold>> manifolds;
  btRigidBody* ground;
};

struct SpreadCase {
  std::string name;
  std::vector<btVector3> points;  // under a unit box whose centre is at (0, 0.5, 0)
  std::vector<btScalar> shares;
  bool balanced = true;  // the box's centre over what it rests on: it stays at rest
  friend void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }
};

class WeightSpread : public ::testing::TestWithParam<SpreadCase> {};

// Spread as a rigid box spreads it over equal springs: evenly over points placed evenly,
// more on the point nearer the centre, balanced about it.
TEST_P(WeightSpread, OverThePointsTheBoxRestsOn) {
  Scene s;
  btRigidBody* box = s.makeBody(1, btVector3(0, 0.5f, 0));
  btPersistentManifold& m = s.touch(box, s.ground, GetParam().points);
  s.tick();
  const auto got = Scene::shares(m);
  ASSERT_EQ(got.size(), GetParam().shares.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], GetParam().shares[i], 1e-3f) << "point " << i;
  // Held from the first step, it neither sinks nor is thrown up.
  if (GetParam().balanced) {
    EXPECT_LT(box->getLinearVelocity().length(), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WeightSpread,
    ::testing::Values(
        SpreadCase{"FourCorners",
                   {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}},
                   {0.25f, 0.25f, 0.25f, 0.25f}},
        SpreadCase{"TwoPointsOffCentre", {{-0.5f, 0, 0}, {0.25f, 0, 0}}, {1.0f / 3, 2.0f / 3}},
        SpreadCase{"ALineAcross", {{0, 0, -0.5f}, {0, 0, 0.5f}}, {0.5f, 0.5f}},
        SpreadCase{"OnePoint", {{0.2f, 0, 0.1f}}, {1.0f}, false},
        // All on one side of the centre: no balance, the nearest point takes it all.
        SpreadCase{"PastTheEdge", {{0.3f, 0, 0}, {0.5f, 0, 0}}, {1.0f, 0.0f}, false}),
    [](const auto& info) { return info.param.name; });

// A point whose normal no longer faces up (kept by the manifold from before a turn)
// takes no weight; the points under the box take it all.
TEST(WeightEstimate, LeavesOutAPointWhoseNormalDoesNotFaceUp) {
  Scene s;
  btRigidBody* box = s.makeBody(1, btVector3(0, 0.5f, 0));
  btPersistentManifold& m = s.touch(box, s.ground, {{-0.5f, 0, 0}, {0.5f, 0, 0}});
  btManifoldPoint side(btVector3(0.5f, 0, 0), btVector3(0.5f, 0.5f, 0), btVector3(0.05f, 0.0f, 1).normalized(), 0);
  side.m_positionWorldOnA = side.m_positionWorldOnB = btVector3(0.5f, 0.5f, 0);
  side.m_combinedFriction = 0.25f;
  m.addManifoldPoint(side);
  s.tick();
  const auto got = Scene::shares(m);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NEAR(got[0] + got[1], 1.0f, 1e-3f);
  EXPECT_NEAR(got[2], 0.0f, 1e-6f);
  EXPECT_LT(box->getLinearVelocity().length(), 1e-3f);
}

// The box below carries its own weight and the weight of the one on it.
TEST(WeightEstimate, PassesTheWeightAboveDown) {
  Scene s;
  btRigidBody* lower = s.makeBody(1, btVector3(0, 0.5f, 0));
  btRigidBody* upper = s.makeBody(1, btVector3(0, 1.5f, 0));
  const std::vector<btVector3> under = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
  std::vector<btVector3> between;
  for (const btVector3& p : under) between.push_back(p + btVector3(0, 1, 0));
  btPersistentManifold& bottom = s.touch(lower, s.ground, under);
  btPersistentManifold& top = s.touch(upper, lower, between);
  s.tick();
  btScalar onGround = 0, onLower = 0;
  for (btScalar x : Scene::shares(bottom)) onGround += x;
  for (btScalar x : Scene::shares(top)) onLower += x;
  EXPECT_NEAR(onGround, 2.0f, 1e-3f);
  EXPECT_NEAR(onLower, 1.0f, 1e-3f);
  EXPECT_LT(lower->getLinearVelocity().length(), 1e-3f);
  EXPECT_LT(upper->getLinearVelocity().length(), 1e-3f);
}

}  // namespace
