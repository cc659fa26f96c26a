/*
 * Checks how a World rebuilds scenes, clones objects and works out poses. A scene is a registered
 * function that creates its objects; loading runs it, and a queued load takes effect only in a
 * later world.frame(), so tests step a frame before they look. Clones are compared with a template
 * that is changed between two copies. Counted carries both a per-object field and a static, which
 * lets one reload show what is rebuilt and what stays.
 */
#include <gtest/gtest.h>

#include "engine/recorder.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace {

struct Counted : tp::BehaviourOf<Counted> {
  static inline int constructions = 0;
  static inline int staticCarried = 0;
  int field = 0;
  Counted() { ++constructions; }
  // A hand-written copy constructor copies only what its list names, so a new field must be added
  // here or copies start with its default.
  Counted(const Counted& o) : tp::BehaviourOf<Counted>(o), field(o.field) { ++constructions; }
};

TEST(Scene, ReloadRebuildsEveryObjectButKeepsStaticsAndPersistentObjects) {
  tp::World world;
  int builds = 0;
  // The builder captures builds by reference, so world must not run it after this test's locals
  // are gone. It runs once for loadSceneNow and once for the reload, hence 2.
  world.registerScene("Gameplay", [&](tp::World& w) {
    ++builds;
    w.create("level").add<Counted>().field = 7;
  });
  world.loadSceneNow("Gameplay");
  // Created outside the builder, so a reload could not bring it back; only dontDestroyOnLoad keeps
  // it.
  auto& keeper = world.create("keeper");
  world.dontDestroyOnLoad(keeper);
  // A Ref turns false once its object is gone, where a plain pointer would dangle after the
  // reload.
  tp::Ref<tp::SceneObject> oldLevel = world.find("level");
  world.find("level")->get<Counted>()->field = 99;  // changed during play
  Counted::staticCarried = 5;

  world.reloadScene();
  EXPECT_TRUE(oldLevel) << "a load waits for the end of the frame";
  world.frame();
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(oldLevel);
  ASSERT_NE(world.find("level"), nullptr);
  EXPECT_EQ(world.find("level")->get<Counted>()->field, 7) << "rebuilt from the scene's values";
  // Comparing addresses shows it is the same object and not a rebuilt one of that name.
  EXPECT_EQ(world.find("keeper"), &keeper);
  EXPECT_EQ(Counted::staticCarried, 5);
  EXPECT_EQ(world.activeScene(), "Gameplay");
}

TEST(Scene, LoadingAnUnknownSceneKeepsTheCurrentOne) {
  tp::World world;
  world.registerScene("a", [](tp::World& w) { w.create("in-a"); });
  world.loadSceneNow("a");
  world.loadScene("missing");
  // The request is only queued, so without this frame the checks would pass before it was looked
  // at.
  world.frame();
  EXPECT_EQ(world.activeScene(), "a");
  EXPECT_NE(world.find("in-a"), nullptr);
}

TEST(Clone, CopiesChildrenBehavioursAndTheTemplatesStateAtCloningTime) {
  tp::World world;
  auto& templ = world.create("block");
  templ.setTag("block");
  templ.setActive(false);
  auto& hint = world.create("hint", &templ);
  hint.setActive(false);
  hint.setLocalPosition({0, 1, 0});
  templ.add<Counted>().field = 1;

  auto& first = world.instantiate(templ, {3, 0, 4}, tp::Quat::euler(0, 90, 0));
  templ.get<Counted>()->field = 2;  // a later change of the template...
  templ.setLocalScale({2, 2, 2});
  auto& second = world.instantiate(templ);

  EXPECT_TRUE(first.activeSelf());
  EXPECT_EQ(first.tag(), "block");
  EXPECT_EQ(first.get<Counted>()->field, 1);
  EXPECT_EQ(second.get<Counted>()->field, 2) << "...is carried by clones made afterwards";
  EXPECT_EQ(second.localScale(), (tp::Vec3{2, 2, 2}));
  ASSERT_EQ(first.childCount(), 1u);
  EXPECT_FALSE(first.child(0)->activeSelf()) << "children keep their own flags";
  EXPECT_NE(first.child(0), &hint);
  EXPECT_NEAR(first.position().x, 3, 1e-5);
  // The child's local offset is turned with its parent.
  tp::Vec3 childWorld = first.child(0)->position();
  // The child's offset {0, 1, 0} lies along the axis of the 90 degree turn and is unchanged by it:
  // added to {3, 0, 4} it gives y 1 and z 4.
  EXPECT_NEAR(childWorld.y, 1, 1e-5);
  EXPECT_NEAR(childWorld.z, 4, 1e-5);
}

TEST(Clone, CloneUnderAParentAndTheCreatedHookSeesTheCopiedFields) {
  struct Finder : tp::BehaviourOf<Finder> {
    tp::SceneObject* part = nullptr;
    int copied = 0;
    // Starts at -1 so that a hook that never ran differs from one that saw 0 or 3.
    int atCreated = -1;
    void created() override {
      // Needs the clone's children to be attached before the hook runs.
      part = object().findChild("part");
      atCreated = copied;
    }
  };
  tp::World world;
  auto& templ = world.create("t");
  templ.setActive(false);
  world.create("part", &templ);
  templ.add<Finder>().copied = 3;
  auto& holder = world.create("holder");
  holder.setPosition({10, 0, 0});
  auto& c = world.instantiate(templ, &holder);
  auto* f = c.get<Finder>();
  EXPECT_EQ(c.parent(), &holder);
  EXPECT_EQ(f->atCreated, 3);
  ASSERT_NE(f->part, nullptr);
  EXPECT_TRUE(f->part->isDescendantOf(c)) << "the clone finds its own part, not the template's";
}

TEST(Hierarchy, WorldAndLocalPosesAndChildLookups) {
  tp::World world;
  auto& root = world.create("root");
  root.setPosition({1, 2, 3});
  root.setEulerAngles({0, 90, 0});
  root.setLocalScale({2, 2, 2});
  auto& arm = world.create("arm", &root);
  auto& hand = world.create("hand", &arm);
  arm.setLocalPosition({0, 0, 1});  // forward of a parent turned 90 degrees is +x
  // The offset of 1 is doubled by the root's scale and turned onto +x: x is 1 + 2 = 3, while z
  // stays at the root's 3.
  EXPECT_NEAR(arm.position().x, 3, 1e-5);
  EXPECT_NEAR(arm.position().z, 3, 1e-5);
  EXPECT_EQ(root.findChild("arm/hand"), &hand);
  // A lookup takes a path from the object itself and does not search deeper levels.
  EXPECT_EQ(root.findChild("hand"), nullptr);
  EXPECT_EQ(root.child(0), &arm);
  EXPECT_EQ(root.child(5), nullptr);

  hand.setParent(nullptr);  // keeps its world pose
  EXPECT_NEAR(hand.position().x, 3, 1e-5);
  EXPECT_NEAR(hand.lossyScale().x, 2, 1e-5);
  hand.setPosition({0, 0, 0});
  // With true the world pose is kept: hand stays at x 0 although root stands at x 1.
  hand.setParent(&root, true);
  EXPECT_NEAR(hand.position().x, 0, 1e-5);
}

TEST(Hierarchy, PoseVersionGrowsWhenTheObjectOrAnAncestorMoves) {
  tp::World world;
  auto& root = world.create("root");
  auto& child = world.create("child", &root);
  auto v0 = child.poseVersion();
  root.setPosition({1, 0, 0});
  auto v1 = child.poseVersion();
  // Only growth is promised, not a step of one. The child was not touched here, its parent was.
  EXPECT_GT(v1, v0);
  child.setLocalEulerAngles({0, 10, 0});
  EXPECT_GT(child.poseVersion(), v1);
}

}  // namespace
