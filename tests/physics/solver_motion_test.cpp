// What the small-step solver relies on in Bullet, and the friction it adds: a body set
// back to the start of its tick lands where the solver's small steps took it (a Bullet
// whose integration changes must fail here, not silently shake the tower), a box spun
// on the ground stops by its twist friction, and a box on a slope holds or slides as
// its friction says.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "physics/physics_fixture.h"
#include "platform/physics/box_contact.h"
#include "platform/physics/soft_step_solver.h"

namespace {

using tp::physics_detail::startOfTick;
using tp::physics_detail::turnOver;

struct Motion {
  std::string name;
  btVector3 v, w;
};

class BulletLandsWhereTheSolverEnds : public ::testing::TestWithParam<Motion> {};

TEST_P(BulletLandsWhereTheSolverEnds, AfterOneTick) {
  constexpr btScalar dt = 0.02f;
  const Motion& m = GetParam();
  const btVector3 end(1, 2, 3);
  const btQuaternion endRotation = btQuaternion(btVector3(1, 2, -1).normalized(), 0.7f);
  btBoxShape shape(btVector3(0.5f, 0.3f, 1.5f));
  btVector3 inertia;
  shape.calculateLocalInertia(1, inertia);
  btRigidBody body(1, nullptr, &shape, inertia);
  body.setWorldTransform(startOfTick(end, endRotation, m.v, m.w, dt));
  body.setLinearVelocity(m.v);
  body.setAngularVelocity(m.w);
  btTransform landed;
  body.predictIntegratedTransform(dt, landed);  // what the dynamics world does with it
  EXPECT_LT((landed.getOrigin() - end).length(), 1e-5f);
  EXPECT_GT(std::abs(landed.getRotation().dot(endRotation)), 1 - 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, BulletLandsWhereTheSolverEnds,
    ::testing::Values(Motion{"AtRest", {0, 0, 0}, {0, 0, 0}}, Motion{"Sliding", {2, -1, 0.5f}, {0, 0, 0}},
                      Motion{"TurningSlowly", {0, 0, 0}, {0.0001f, 0.0002f, 0}},
                      Motion{"Tumbling", {0.3f, -2, 0}, {3, -1, 5}},
                      // Past the largest turn Bullet lets one step make.
                      Motion{"SpinningFast", {0, 0, 0}, {0, 80, 10}}),
    [](const auto& info) { return info.param.name; });

// The small steps of a tick turn a body as one turn of the tick does when nothing acts
// on it, so a free body's pose does not depend on the number of small steps.
TEST(SolverTurn, FourSmallTurnsMakeTheTurnOfTheTick) {
  const btVector3 w(1.5f, -0.5f, 2);
  btQuaternion small = btQuaternion::getIdentity();
  for (int i = 0; i < 4; ++i) small = (turnOver(w, 0.005f) * small).normalized();
  EXPECT_GT(std::abs(small.dot(turnOver(w, 0.02f))), 1 - 1e-6f);
}

// A Bullet world on the small-step solver alone, for what the engine's own API cannot
// do: set a body spinning.
struct BareWorld {
  BareWorld()
      : dispatcher(&config),
        solver(tp::SoftStepTuning{}, btVector3(0, -9.81f, 0)),
        boxes(tp::SoftStepTuning{}.boxContactMargin),
        world(&dispatcher, &broadphase, &solver, &config) {
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxes);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_minimumSolverBatchSize = 1;
  }
  ~BareWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  btRigidBody& box(btScalar mass, const btVector3& at, const btVector3& half) {
    shapes.push_back(std::make_unique<btBoxShape>(half));
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, shapes.back().get(), inertia));
    btRigidBody& b = *bodies.back();
    b.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    b.setFriction(0.5f);
    b.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&b);
    return b;
  }
  void run(btScalar seconds) {
    for (btScalar t = 0; t < seconds; t += 0.02f) world.stepSimulation(0.02f, 0, 0.02f);
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  tp::physics_detail::SoftStepSolver solver;
  tp::physics_detail::BoxContactAlgorithm::CreateFunc boxes;
  btDiscreteDynamicsWorld world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// Friction held at the middle of a face cannot stop a turn about the face's normal: only
// the twist does (0.25 of the weight at the corners' 0.7 from the middle stops a unit box
// turning at 4 per second in about 0.4 s).
TEST(TwistFriction, StopsABoxSpunOnTheGround) {
  BareWorld bare;
  bare.box(0, {0, -0.5f, 0}, {10, 0.5f, 10});
  btRigidBody& spun = bare.box(1, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
  bare.run(0.5f);
  spun.setAngularVelocity(btVector3(0, 4, 0));
  bare.run(1);
  EXPECT_LT(spun.getAngularVelocity().length(), 0.05f);
  // It stays on the ground, about where it was (the points move round as it turns).
  const btVector3 at = spun.getWorldTransform().getOrigin();
  EXPECT_NEAR(at.y(), 0.5f, 0.01f);
  EXPECT_LT(btVector3(at.x(), 0, at.z()).length(), 0.1f);
}

struct Slope {
  std::string name;
  float degrees;
  float friction;  // per volume: a contact has its square
  bool holds;
};

class ABoxOnASlope : public physics_test::PhysicsTest, public ::testing::WithParamInterface<Slope> {
 protected:
  static tp::PhysicsSettings withFriction(float friction) {
    tp::PhysicsSettings s;
    s.friction = friction;
    s.sleeping = false;
    return s;
  }
  ABoxOnASlope() : PhysicsTest(withFriction(GetParam().friction)) {}
};

TEST_P(ABoxOnASlope, HoldsOrSlidesAsItsFrictionSays) {
  auto& slope = box("slope", {0, 0, 0}, {20, 1, 20});
  slope.setEulerAngles({0, 0, GetParam().degrees});
  const tp::Vec3 laid = slope.up() * 1.0f;  // the slope's face is 0.5 above its centre
  auto& b = block("box", laid);
  b.setEulerAngles({0, 0, GetParam().degrees});
  ticks(150);
  const float moved = tp::distance(b.position(), laid);
  if (GetParam().holds) {
    EXPECT_LT(moved, 0.01f);
    EXPECT_LT(body(b).velocity().length(), 0.01f);
  } else {
    EXPECT_GT(moved, 0.5f);
  }
  EXPECT_EQ(log(b).begins, std::vector<std::string>{"slope"});
}

// tan 10 = 0.18 and tan 20 = 0.36 against 0.25; tan 35 = 0.70 against 0.81.
INSTANTIATE_TEST_SUITE_P(Physics, ABoxOnASlope,
                         ::testing::Values(Slope{"Gentle", 10, 0.5f, true}, Slope{"Steep", 20, 0.5f, false},
                                           Slope{"SteepButRough", 35, 0.9f, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
