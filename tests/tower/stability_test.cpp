/*
 * Puts block speeds, flags and original positions in place by hand on a settled tower, then reads
 * the controller's instability sum, mean, warning and balancing state. No frame runs between a
 * change and its check, so physics cannot alter the values just set. Each test gets its own scene
 * with a game already under way.
 */
#include <gtest/gtest.h>

#include "platform/physics/rigid_body.h"
#include "tower/tower_scene_fixture.h"

namespace tower_test {
namespace {

class Stability : public TowerSceneTest {
 public:
  void SetUp() override {
    TowerSceneTest::SetUp();
    build();
    // Needs the scene from build(), because the interface is reached through the controller found
    // in it.
    startGame(2);
  }
};

TEST_F(Stability, ATowerAtRestIsCalm) {
  EXPECT_LT(gc().currentInstability(), 0.05f);
  EXPECT_FALSE(gc().unstableAdvice->activeSelf());
  EXPECT_FALSE(gc().isBalancing());
}

TEST_F(Stability, OnlyRestingBlocksCountInTheSumAndTheMean) {
  // Everything still but four blocks, whose speeds are 3, 4 (a 3-4-5 vector gives 5), 1, 2.
  struct Case {
    const char* flag;
    float speedsCounted;
    int counted;
  };
  // With no flag the sum is 10 over 36 blocks, a mean of about 0.278. A flag takes the fast block
  // out of both the sum and the divisor, leaving 5 / 35, about 0.143.
  const Case cases[] = {{"none", 5 + 1 + 2 + 2, 36}, {"falling", 1 + 2 + 2, 35}, {"pickedUp", 1 + 2 + 2, 35},
                        {"fallingWrong", 1 + 2 + 2, 35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    // Clears leftover motion and the previous case's speeds, so that just the four set below add
    // up.
    for (tp::SceneObject* o : gc().allBlocks) o->get<tp::RigidBody>()->setVelocity({});
    auto& fast = *gc().allBlocks[0]->get<blockController>();
    fast.falling = std::string(c.flag) == "falling";
    fast.pickedUp = std::string(c.flag) == "pickedUp";
    fast.fallingWrong = std::string(c.flag) == "fallingWrong";
    gc().allBlocks[0]->get<tp::RigidBody>()->setVelocity({3, 4, 0});
    gc().allBlocks[5]->get<tp::RigidBody>()->setVelocity({0, -1, 0});
    gc().allBlocks[9]->get<tp::RigidBody>()->setVelocity({0, 0, 2});
    gc().allBlocks[20]->get<tp::RigidBody>()->setVelocity({2, 0, 0});
    EXPECT_NEAR(gc().currentInstability(), c.speedsCounted, 1e-4f);
    EXPECT_NEAR(gc().currentInstabilityAvg(), c.speedsCounted / c.counted, 1e-5f);
    fast.falling = fast.pickedUp = fast.fallingWrong = false;
  }
}

TEST_F(Stability, TheWarningShowsAboveTheThresholdOnly) {
  for (tp::SceneObject* o : gc().allBlocks) o->get<tp::RigidBody>()->setVelocity({});
  // With every other block still, the sum equals this one speed. Exactly 3.5 must not warn, 3.6
  // must, and 1.0 afterwards checks that the warning goes away again.
  for (float speed : {3.5f, 3.6f, 1.0f}) {
    gc().allBlocks[3]->get<tp::RigidBody>()->setVelocity({speed, 0, 0});
    gc().CheckStability();
    EXPECT_EQ(gc().unstableAdvice->activeSelf(), speed > 3.5f) << speed;
  }
}

TEST_F(Stability, NoCountedBlockGivesZeroForBothAndAnEmptyTowerIsNotBalancing) {
  // This leaves no block to count, so the mean has a divisor of zero and must still come out as 0.
  for (tp::SceneObject* o : gc().allBlocks) o->get<blockController>()->pickedUp = true;
  EXPECT_EQ(gc().currentInstability(), 0);
  EXPECT_EQ(gc().currentInstabilityAvg(), 0);
  // Walks a copy, because DestroyMe takes the block out of allBlocks and would upset a loop over
  // the list itself.
  for (tp::SceneObject* o : std::vector<tp::SceneObject*>(gc().allBlocks)) gc().DestroyMe(o);
  EXPECT_EQ(gc().currentInstability(), 0);
  EXPECT_EQ(gc().currentInstabilityAvg(), 0);
  EXPECT_FALSE(gc().isBalancing());
}

TEST_F(Stability, ABlockBalancesOnlyBeyondItsMaximumDistance) {
  tp::SceneObject& o = *gc().allBlocks[2];
  auto& b = *o.get<blockController>();
  // Shifts the recorded origin instead of the block. A distance equal to maxDistance does not
  // count yet, a thousandth more does, and one such block is enough for the whole tower.
  b.origPos = o.position() - tp::Vec3{0, 0, b.maxDistance};
  EXPECT_FALSE(b.isBalancing());
  EXPECT_FALSE(gc().isBalancing());
  b.origPos = o.position() - tp::Vec3{0, 0, b.maxDistance + 1e-3f};
  EXPECT_TRUE(b.isBalancing());
  EXPECT_TRUE(gc().isBalancing());
}

}  // namespace
}  // namespace tower_test
