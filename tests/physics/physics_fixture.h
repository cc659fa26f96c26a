#pragma once
// A World with physics, stepped one 0.02 s tick per frame, and a behaviour that logs
// the contacts it is told of.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace physics_test {

struct ContactLog : tp::BehaviourOf<ContactLog> {
  std::vector<std::string> begins, ends;  // the other object's tag
  int touching() const { return static_cast<int>(begins.size()) - static_cast<int>(ends.size()); }
  void contactBegin(tp::SceneObject& other) override { begins.push_back(other.tag()); }
  void contactEnd(tp::SceneObject& other) override { ends.push_back(other.tag()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  explicit PhysicsTest(tp::PhysicsSettings settings = {}) : physics(world.addSystem<tp::PhysicsWorld>(settings)) {}

  void ticks(int n) { world.runFrames(n, tp::World::kFixedDeltaTime); }

  // Runs `between` at the start of a frame of three physics ticks, as a button does.
  void frameWithTicksAfter(const std::function<void()>& between) {
    struct AtFrameStart : tp::System {
      std::function<void()> call;
      void beginFrame() override {
        if (call) call();
        call = nullptr;
      }
    };
    auto& hook = world.addSystem<AtFrameStart>();
    hook.call = between;
    world.frame(3 * tp::World::kFixedDeltaTime);
  }

  // A box of the given size with its centre at `at`, tagged with its name.
  tp::SceneObject& box(const std::string& name, tp::Vec3 at, tp::Vec3 size = tp::Vec3::one()) {
    auto& o = world.create(name);
    o.setTag(name);
    o.setPosition(at);
    o.add<tp::BoxVolume>(size);
    return o;
  }
  tp::SceneObject& ground() { return box("ground", {0, -0.5f, 0}, {20, 1, 20}); }
  // A dynamic box of mass 1 with a contact log.
  tp::SceneObject& block(const std::string& name, tp::Vec3 at, tp::Vec3 size = tp::Vec3::one()) {
    auto& o = box(name, at, size);
    o.add<tp::RigidBody>();
    o.add<ContactLog>();
    return o;
  }
  static ContactLog& log(tp::SceneObject& o) { return *o.get<ContactLog>(); }
  static tp::RigidBody& body(tp::SceneObject& o) { return *o.get<tp::RigidBody>(); }

  tp::World world;
  tp::PhysicsWorld& physics;
};

}  // namespace physics_test
