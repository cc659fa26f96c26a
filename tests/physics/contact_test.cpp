// Contact begin and end: exact counts, for resting, lifted, switched-off, destroyed and
// passing volumes, and for every kind of body.
#include "physics/physics_fixture.h"

namespace {

using physics_test::ContactLog;
using physics_test::PhysicsTest;
using Strings = std::vector<std::string>;

class PhysicsContacts : public PhysicsTest {};

// Falling asleep must not count as parting, and staying in contact must not count as meeting
// again. Comparing whole lists checks the number of events, the tags and their order.
TEST_F(PhysicsContacts, ABlockRestingOnAnotherBeginsOnceAndNeverEndsWhileItSleeps) {
  ground();
  auto& lower = block("lower", {0, 0.5f, 0});
  auto& upper = block("upper", {0, 1.5f, 0});
  ticks(500);  // 10 s
  EXPECT_TRUE(body(upper).isSleeping());
  EXPECT_EQ(log(upper).begins, Strings{"lower"});
  EXPECT_EQ(log(lower).begins, (Strings{"ground", "upper"}));
  EXPECT_TRUE(log(upper).ends.empty());
  EXPECT_TRUE(log(lower).ends.empty());
}

TEST_F(PhysicsContacts, ABlockLiftedAwayEndsItsContactOnce) {
  ground();
  auto& lower = block("lower", {0, 0.5f, 0});
  auto& upper = block("upper", {0, 1.5f, 0});
  ticks(100);
  // Without this the block would drop the one unit back in under half a second and begin a second
  // contact within the 50 ticks.
  body(upper).setUseGravity(false);
  upper.translate({0, 1, 0});
  ticks(50);
  EXPECT_EQ(log(upper).ends, Strings{"lower"});
  EXPECT_EQ(log(lower).ends, Strings{"upper"});
  EXPECT_EQ(log(upper).begins.size(), 1u);
  // The lift takes the centre from 1.5 to 2.5.
  EXPECT_GT(upper.position().y, 2.4f);  // carried by code, not thrown back down
}

// Switching the volume off, deactivating the object or destroying it ends its contacts:
// the others hear it within the frame it leaves in, once; the leaver hears its own ends
// only while it is still there to hear them.
struct Leaving {
  const char* name;
  void (*leave)(tp::World&, tp::SceneObject&);
  Strings ownEnds;
};

// Kept outside the object, which a destroyed one takes with it.
struct EndsHeard : tp::BehaviourOf<EndsHeard> {
  Strings* into = nullptr;
  void contactEnd(tp::SceneObject& other) override { into->push_back(other.tag()); }
};

class ContactsOfAVolumeThatLeaves : public PhysicsTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(ContactsOfAVolumeThatLeaves, EndOnceForTheOthersAndForItselfOnlyWhileItIsThere) {
  ground();
  auto& lower = block("lower", {0, 0.5f, 0});
  auto& upper = block("upper", {0, 1.5f, 0});
  Strings heard;
  upper.add<EndsHeard>().into = &heard;
  ticks(100);
  frameWithTicksAfter([&] { GetParam().leave(world, upper); });
  EXPECT_EQ(log(lower).ends, Strings{"upper"});
  ticks(2);
  EXPECT_EQ(log(lower).ends, Strings{"upper"});
  EXPECT_EQ(log(lower).touching(), 1);  // the ground
  EXPECT_EQ(heard, GetParam().ownEnds);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ContactsOfAVolumeThatLeaves,
    ::testing::Values(
        Leaving{"VolumeSwitchedOff", [](tp::World&, tp::SceneObject& o) { o.get<tp::BoxVolume>()->setEnabled(false); },
                {"lower"}},
        Leaving{"ObjectDeactivated", [](tp::World&, tp::SceneObject& o) { o.setActive(false); }, {}},
        Leaving{"ObjectDestroyed", [](tp::World& w, tp::SceneObject& o) { w.destroy(o); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Switching the volume off ends the contact and switching it on starts a new one, though the block
// never moves: two begins around a single end.
TEST_F(PhysicsContacts, AVolumeSwitchedBackOnBeginsAgain) {
  ground();
  auto& b = block("b", {0, 0.5f, 0});
  body(b).setKinematic(true);  // stays where it is with its volume off
  ticks(10);
  b.get<tp::BoxVolume>()->setEnabled(false);
  ticks(5);
  b.get<tp::BoxVolume>()->setEnabled(true);
  ticks(5);
  EXPECT_EQ(log(b).begins, (Strings{"ground", "ground"}));
  EXPECT_EQ(log(b).ends, Strings{"ground"});
}

// A body that code moves through a static volume, and that contacts cannot push out of
// it, meets it once and leaves it once.
struct Passing {
  const char* name;
  void (*make)(tp::RigidBody&);
};

class ABodyPassingThroughAStaticVolume : public PhysicsTest, public ::testing::WithParamInterface<Passing> {};

// With a half width of 0.5 and a radius of 0.4, the two overlap while the ball's x is between
// about -0.9 and 0.9. That is some 18 ticks, which must give a single begin and a single end.
TEST_P(ABodyPassingThroughAStaticVolume, BeginsAndEndsOnce) {
  auto& cell = box("cell", {0, 0, 0});
  // The cell has no rigid body, yet its log must hear the same contacts as the ball's.
  cell.add<ContactLog>();
  auto& ball = world.create("ball");
  ball.setTag("ball");
  ball.setPosition({-3, 0.2f, 0});
  ball.add<tp::SphereVolume>(0.4f);
  GetParam().make(ball.add<tp::RigidBody>());
  ball.add<ContactLog>();
  for (int i = 1; i <= 60; ++i) {
    // Computed from i rather than added up, so rounding does not build up on the way from -3 to 3.
    ball.setPosition({-3 + 0.1f * static_cast<float>(i), 0.2f, 0});
    ticks(1);
  }
  EXPECT_EQ(log(ball).begins, Strings{"cell"});
  EXPECT_EQ(log(ball).ends, Strings{"cell"});
  EXPECT_EQ(log(cell).begins, Strings{"ball"});
  EXPECT_EQ(log(cell).ends, Strings{"ball"});
}

INSTANTIATE_TEST_SUITE_P(Physics, ABodyPassingThroughAStaticVolume,
                         ::testing::Values(Passing{"Kinematic", [](tp::RigidBody& b) { b.setKinematic(true); }},
                                           Passing{"EveryAxisFrozen",
                                                   [](tp::RigidBody& b) {
                                                     // Rotation is frozen as well as position, so a
                                                     // contact can neither shift the ball nor turn it.
                                                     for (tp::Axis a : {tp::Axis::X, tp::Axis::Y, tp::Axis::Z}) {
                                                       b.freezePosition(a);
                                                       b.freezeRotation(a);
                                                     }
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Contacts are counted per pair of volumes, not per object: two legs on one ground give two begins
// with the same tag.
TEST_F(PhysicsContacts, EachPairOfVolumesCountsAndDisabledBehavioursHearNothing) {
  ground();
  auto& bench = world.create("bench");
  bench.setTag("bench");
  bench.setPosition({0, 0.5f, 0});
  bench.add<tp::BoxVolume>(tp::Vec3{1, 1, 1}).setCentre({-2, 0, 0});  // two legs, one body
  bench.add<tp::BoxVolume>(tp::Vec3{1, 1, 1}).setCentre({2, 0, 0});
  bench.add<tp::RigidBody>();
  // The bench carries two logs, so each is kept by reference; log() returns just one for an
  // object.
  auto& heard = bench.add<ContactLog>();
  auto& deaf = bench.add<ContactLog>();
  // Disabled before the first tick, so it misses even the opening contacts.
  deaf.setEnabled(false);
  ticks(100);
  EXPECT_EQ(heard.begins, (Strings{"ground", "ground"}));
  EXPECT_TRUE(deaf.begins.empty());
  EXPECT_NEAR(bench.position().y, 0.5f, 0.02f);  // the legs hold it up where they are
}

// Uses its own world, to which no physics system is added. Volumes and bodies can still be created
// and called there, but neither the velocity nor gravity moves anything.
TEST_F(PhysicsContacts, NothingHappensWithoutAPhysicsWorld) {
  tp::World bare;
  auto& o = bare.create("o");
  o.add<tp::BoxVolume>();
  auto& b = o.add<tp::RigidBody>();
  b.setVelocity({1, 0, 0});
  // With physics, 0.2 s at this velocity would have moved the object 0.2 along x.
  bare.runFrames(10, tp::World::kFixedDeltaTime);
  EXPECT_EQ(o.position(), tp::Vec3::zero());
  EXPECT_FALSE(b.isSleeping());
}

}  // namespace
