/*
 * Pins down the order in which the world calls a behaviour's methods, from creation through the
 * ticks to destruction, and how activity, enabling and destruction affect calls and searches.
 * Recorders write "label.method" entries to one shared journal, and take() returns the entries
 * since it was last called. A take() whose result is dropped clears away the entries of the setup.
 * Frame lengths are chosen to include or leave out a physics tick.
 */
#include <gtest/gtest.h>

#include "engine/recorder.h"
#include "platform/engine/world.h"

using engine_test::journal;
using engine_test::Recorder;
using engine_test::take;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  // The journal is shared by all tests, so entries left by an earlier one must go first.
  void SetUp() override { journal().clear(); }
  tp::World world;
};

TEST_F(Lifecycle, SceneLoadDeliversCreatedThenFirstFrameInPhaseOrder) {
  world.registerScene("s", [](tp::World& w) {
    auto& a = w.create("a").add<Recorder>();
    // The label is set after add(), yet the created entry carries it, because created() waits
    // until the builder has finished.
    a.label = "a";
    auto& b = w.create("b").add<Recorder>();
    b.label = "b";
  });
  world.loadSceneNow("s");
  // Loading finishes one object before the next, created then becameActive. The frame below
  // instead takes each phase across both objects before the next phase begins.
  EXPECT_EQ(take(), (std::vector<std::string>{"a.created", "a.becameActive", "b.created", "b.becameActive"}));

  // 1/60 s at time scale 1 holds no full physics tick; 0.02 s holds exactly one.
  world.frame(0.02f);
  EXPECT_EQ(take(), (std::vector<std::string>{"a.start", "b.start", "a.physicsTick", "b.physicsTick", "a.frameTick",
                                              "b.frameTick", "a.afterFrameTick", "b.afterFrameTick"}));
}

TEST_F(Lifecycle, FieldsSetByTheBuilderAreInPlaceBeforeCreated) {
  struct Reads : tp::BehaviourOf<Reads> {
    int value = 1;
    int seenAtCreated = 0;
    void created() override { seenAtCreated = value; }
  };
  Reads* r = nullptr;
  world.registerScene("s", [&](tp::World& w) {
    r = &w.create("o").add<Reads>();
    r->value = 42;
  });
  world.loadSceneNow("s");
  // A value of 1 here would mean that created() had run inside add(), before the builder's
  // assignment.
  EXPECT_EQ(r->seenAtCreated, 42);
}

TEST_F(Lifecycle, DeactivationAndReactivationOfAHierarchy) {
  auto& parent = world.create("p");
  auto& child = world.create("c", &parent);
  child.add<Recorder>("c");
  take();
  // Only the parent's own flag changes. The child keeps activeSelf but is inactive in the
  // hierarchy, so it still gets becameInactive.
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.setActive(true);
  // One millisecond is too short for a physics tick, so none is expected. Start comes once, in
  // this first frame, and created is not repeated on reactivation.
  world.frame(0.001f);
  EXPECT_EQ(take(), (std::vector<std::string>{"c.becameInactive", "c.becameActive", "c.start", "c.frameTick",
                                              "c.afterFrameTick"}));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
  auto& o = world.create("o");
  o.setActive(false);
  o.add<Recorder>("o");
  world.frame();
  EXPECT_TRUE(take().empty());
  o.setActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"o.created", "o.becameActive"}));
}

TEST_F(Lifecycle, DisabledBehaviourGetsNoTicksButStaysCreated) {
  auto& r = world.create("o").add<Recorder>("o");
  r.setEnabled(false);
  // Long enough for a physics tick, so the missing entries show that disabling stops physics ticks
  // as well as frame ticks. Start is not lost: it comes in the first frame after enabling.
  world.frame(0.02f);
  EXPECT_EQ(take(), (std::vector<std::string>{"o.created", "o.becameActive", "o.becameInactive"}));
  r.setEnabled(true);
  world.frame(0.001f);
  EXPECT_EQ(take(), (std::vector<std::string>{"o.becameActive", "o.start", "o.frameTick", "o.afterFrameTick"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndLeavesTagAndTypeSearchesAtOnce) {
  struct Marker : tp::BehaviourOf<Marker> {};
  struct Destroyer : tp::BehaviourOf<Destroyer> {
    tp::SceneObject* victim = nullptr;
    std::size_t foundAfterDestroy = 0;
    std::size_t markersAfterDestroy = 0;
    bool foundByName = false;
    // The searches run inside the frame, after destroy() but before the object is really removed.
    // Clearing `victim` makes this happen once.
    void frameTick() override {
      if (!victim) return;
      tp::destroy(*victim);
      foundAfterDestroy = tp::findAllWithTag("block").size();
      markersAfterDestroy = world().findObjectsOfType<Marker>().size();
      foundByName = world().find("child") != nullptr;
      victim = nullptr;
    }
  };
  auto& d = world.create("d").add<Destroyer>();
  auto& victim = world.create("v");
  victim.setTag("block");
  world.create("child", &victim).add<Recorder>("child");
  world.create("w").setTag("block");
  victim.add<Marker>();
  world.find("w")->add<Marker>();
  d.victim = &victim;
  take();
  world.frame(0.001f);
  // Two objects carry the tag and the marker; only "w" is left to find once the victim is marked
  // for destruction.
  EXPECT_EQ(d.foundAfterDestroy, 1u);
  EXPECT_EQ(d.markersAfterDestroy, 1u);
  EXPECT_TRUE(d.foundByName) << "a search by name still sees it until the end of the frame";
  EXPECT_EQ(world.findAllWithTag("block").size(), 1u);
  EXPECT_EQ(world.find("child"), nullptr);
  auto j = take();
  ASSERT_GE(j.size(), 2u);
  // Only the tail is compared, since the child's start and ticks of the same frame may stand
  // before it. The child goes with its destroyed parent.
  EXPECT_EQ(j[j.size() - 2], "child.becameInactive");
  EXPECT_EQ(j.back(), "child.destroyed");
}

TEST_F(Lifecycle, SearchesSkipInactiveObjects) {
  auto& templ = world.create("template");
  templ.setTag("block");
  templ.setActive(false);
  EXPECT_EQ(world.findWithTag("block"), nullptr);
  // The copy takes over the tag but not the inactive state, so the search that found nothing now
  // finds the clone.
  auto& clone = world.instantiate(templ);
  EXPECT_EQ(world.findWithTag("block"), &clone);
}

TEST_F(Lifecycle, AppQuitReachesEveryActiveBehaviourOnce) {
  world.create("a").add<Recorder>("a");
  take();
  world.deliverAppQuit();
  // The second call must add nothing to the journal.
  world.deliverAppQuit();
  EXPECT_EQ(take(), (std::vector<std::string>{"a.appQuit"}));
}

TEST_F(Lifecycle, ObjectsMadeDuringAFrameStartInTheNext) {
  struct Spawner : tp::BehaviourOf<Spawner> {
    // Without this guard the second frame would make another object and add its entries to those
    // expected.
    bool done = false;
    void frameTick() override {
      if (done) return;
      done = true;
      tp::World::current().create("late").add<Recorder>("late");
    }
  };
  world.create("s").add<Spawner>();
  world.frame(0.001f);
  // Creation happens at once, inside the running frame, but start and the ticks wait for the next
  // one.
  EXPECT_EQ(take(), (std::vector<std::string>{"late.created", "late.becameActive"}));
  world.frame(0.001f);
  EXPECT_EQ(take(), (std::vector<std::string>{"late.start", "late.frameTick", "late.afterFrameTick"}));
}

}  // namespace
