/*
 * Shows and hides a panel in a bare world and checks when OnEnableScript fires its events, what
 * DestroyObject switches off and when RigidBodyOn releases the body. Panel hooks the two events to
 * a list of times and a counter, and runFor moves game time on between the checks.
 */
#include <gtest/gtest.h>

#include "effects/on_enable_script.h"
#include "platform/engine/world.h"
#include "platform/physics/rigid_body.h"

namespace {

struct Panel {
  Panel() {
    object = &world.create("Panel");
    // Made inactive before the script is added, so nothing can fire until a test activates the
    // object.
    object->setActive(false);
    script = &object->add<OnEnableScript>();
    // The handlers capture `this`, so a Panel must stay where it was built.
    script->InvokeFunc.add([this] { shownAt.push_back(world.time()); });
    script->InvokeDisFunc.add([this] { ++hidden; });
  }
  // The small margin in the loop stops float rounding from adding a frame when the time has all
  // but reached the end.
  void runFor(float gameSeconds) {
    const float end = world.time() + gameSeconds;
    while (world.time() < end - 1e-4f) world.frame();
  }
  tp::World world;
  tp::SceneObject* object = nullptr;
  OnEnableScript* script = nullptr;
  std::vector<float> shownAt;
  int hidden = 0;
};

TEST(OnEnableScript, FiresItsShowEventsDelayTimeGameSecondsAfterEachShowing) {
  struct Case {
    float delay;
    float timeScale;
  };
  for (const Case c : {Case{0, 1}, Case{1.5f, 1}, Case{1.5f, 2}}) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", time scale " << c.timeScale);
    Panel p;
    p.world.setTimeScale(c.timeScale);
    p.script->DelayTime = c.delay;
    for (int showing = 0; showing < 2; ++showing) {
      const float shown = p.world.time();
      p.object->setActive(true);
      p.runFor(c.delay + 0.5f);
      ASSERT_EQ(p.shownAt.size(), static_cast<std::size_t>(showing + 1));
      // Events can land only on a frame, so the tolerance is one frame in game time: at time scale
      // 2, twice the headless frame time.
      EXPECT_NEAR(p.shownAt.back() - shown, c.delay, tp::World::kHeadlessFrameTime * c.timeScale + 1e-4f);
      p.object->setActive(false);
      EXPECT_EQ(p.hidden, showing + 1) << "hiding fires at once";
    }
  }
}

TEST(OnEnableScript, DestroyObjectSwitchesTheScriptOffAndKeepsTheObject) {
  Panel p;
  p.object->setActive(true);
  p.runFor(0.1f);
  p.script->DestroyObject();
  EXPECT_EQ(p.hidden, 1);
  EXPECT_TRUE(p.object->activeSelf());
  EXPECT_FALSE(p.script->enabled());
}

TEST(OnEnableScript, RigidBodyOnHandsTheBodyToPhysicsHalfASecondLater) {
  Panel p;
  auto& body = p.object->add<tp::RigidBody>();
  body.setKinematic(true);
  p.object->setActive(true);
  p.script->RigidBodyOn();
  // The two checks, at 0.45 s and about 0.55 s, enclose the half second.
  p.runFor(0.45f);
  EXPECT_TRUE(body.isKinematic());
  p.runFor(0.1f);
  EXPECT_FALSE(body.isKinematic());
  EXPECT_TRUE(p.script->isInvoking("GameOver"));
}

}  // namespace
