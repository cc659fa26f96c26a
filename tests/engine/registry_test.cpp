// The frame loop and the searches walk registries of what is active; these cases pin
// down that they see exactly what a walk over every object would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/recorder.h"
#include "platform/engine/world.h"

using engine_test::journal;
using engine_test::Recorder;
using engine_test::take;

namespace {

// Runs `action` from its frame tick, once.
struct Actor : tp::BehaviourOf<Actor> {
  std::function<void()> action;
  int ticks = 0;
  void frameTick() override {
    ++ticks;
    if (!action) return;
    auto a = std::move(action);
    action = nullptr;
    a();
  }
};

// A behaviour of a registry kind, as the drawing and the interface use them.
struct Listed : tp::BehaviourOf<Listed> {
  using RegistryKind = Listed;
  std::string label;
};

std::vector<std::string> listedLabels(const tp::World& world) {
  std::vector<std::string> out;
  world.forEachEnabled<Listed>([&out](Listed& l) { out.push_back(l.label); });
  return out;
}

std::vector<std::string> names(const std::vector<tp::SceneObject*>& objects) {
  std::vector<std::string> out;
  for (const tp::SceneObject* o : objects) out.push_back(o->name());
  return out;
}

class Registry : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  static void ticker(tp::SceneObject& o, const std::string& label) { o.add<Recorder>(label); }
  // An inactive object with a recorder labelled by its name.
  tp::SceneObject& sleeper(const std::string& name) {
    auto& o = world.create(name);
    o.setActive(false);
    ticker(o, name);
    return o;
  }
  // The labels of the frame ticks in the journal since the last look.
  static std::vector<std::string> frameTicks() {
    std::vector<std::string> out;
    for (const std::string& e : take())
      if (e.size() > 10 && e.compare(e.size() - 10, 10, ".frameTick") == 0) out.push_back(e.substr(0, e.size() - 10));
    return out;
  }
  tp::World world;
};

TEST_F(Registry, ActivationDuringAFrameTickFollowsTheOrderObjectsWereMade) {
  // early, actor, late, all started; the actor's tick switches early and late off, and
  // maybe on again: an object already passed waits for the next frame, one still to
  // come ticks in this one.
  struct Case {
    const char* what;
    bool on;
    std::vector<std::string> thisFrame, nextFrame;
  };
  const std::vector<Case> cases = {
      {"switched off", false, {"early", "actor"}, {"actor"}},
      {"switched off and on", true, {"early", "actor", "late"}, {"early", "actor", "late"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tp::World w;
    auto& early = w.create("early");
    ticker(early, "early");
    auto& actorObject = w.create("actor");
    ticker(actorObject, "actor");
    auto& actor = actorObject.add<Actor>();
    auto& late = w.create("late");
    ticker(late, "late");
    w.frame(0.001f);
    take();
    actor.action = [&] {
      early.setActive(false);
      late.setActive(false);
      early.setActive(c.on);
      late.setActive(c.on);
    };
    w.frame(0.001f);
    EXPECT_EQ(frameTicks(), c.thisFrame);
    w.frame(0.001f);
    EXPECT_EQ(frameTicks(), c.nextFrame);
  }
}

TEST_F(Registry, ABehaviourActivatedMidFrameForTheFirstTimeStartsAndTicksFromTheNextFrame) {
  // One object made before the actor and one after, both inactive until its tick.
  auto& early = sleeper("early");
  auto& actor = world.create("actor").add<Actor>();
  auto& late = sleeper("late");
  world.frame(0.001f);
  take();
  actor.action = [&] {
    early.setActive(true);
    late.setActive(true);
  };
  world.frame(0.001f);
  EXPECT_EQ(take(), (std::vector<std::string>{"early.created", "early.becameActive", "late.created",
                                              "late.becameActive"}));
  world.frame(0.001f);
  EXPECT_EQ(take(), (std::vector<std::string>{"early.start", "late.start", "early.frameTick", "late.frameTick",
                                              "early.afterFrameTick", "late.afterFrameTick"}));
  EXPECT_EQ(actor.ticks, 3) << "the walk lost or repeated its place";
}

TEST_F(Registry, DestroyAndDeactivationDuringAWalk) {
  auto& actorObject = world.create("actor");
  auto& actor = actorObject.add<Actor>();
  ticker(actorObject, "actor");  // after the Actor on the same object
  auto& doomed = world.create("doomed");
  ticker(doomed, "doomed");
  doomed.setTag("gone");
  auto& hidden = world.create("hidden");
  ticker(hidden, "hidden");
  world.frame(0.001f);
  take();
  actor.action = [&] {
    world.destroy(doomed);
    hidden.setActive(false);
    actorObject.setActive(false);  // its own object: its later behaviour is skipped
    EXPECT_EQ(world.findWithTag("gone"), nullptr);
  };
  world.frame(0.001f);
  // A destroyed object lives out its frame; a deactivated one stops at once.
  EXPECT_EQ(frameTicks(), (std::vector<std::string>{"doomed"}));
  world.frame(0.001f);
  EXPECT_TRUE(frameTicks().empty());
  EXPECT_EQ(world.find("doomed"), nullptr);
  hidden.setActive(true);
  actorObject.setActive(true);
  world.frame(0.001f);
  EXPECT_EQ(frameTicks(), (std::vector<std::string>{"actor", "hidden"}));
}

TEST_F(Registry, ReparentingUnderAnInactiveParentTakesTheSubtreeOutOfEveryList) {
  auto& shelf = world.create("shelf");
  shelf.setActive(false);
  auto& item = world.create("item");
  item.setTag("thing");
  ticker(item, "item");
  item.add<Listed>().label = "item";
  auto& part = world.create("part", &item);
  part.add<Listed>().label = "part";
  world.frame(0.001f);
  take();

  item.setParent(&shelf);
  world.frame(0.001f);
  EXPECT_TRUE(frameTicks().empty());
  EXPECT_EQ(world.findWithTag("thing"), nullptr);
  EXPECT_EQ(world.findObjectOfType<Listed>(), nullptr);
  EXPECT_TRUE(listedLabels(world).empty());

  item.setParent(nullptr);
  world.frame(0.001f);
  EXPECT_EQ(frameTicks(), (std::vector<std::string>{"item"}));
  EXPECT_EQ(world.findWithTag("thing"), &item);
  EXPECT_EQ(listedLabels(world), (std::vector<std::string>{"item", "part"}));
}

TEST_F(Registry, TemplatesStayOutAndClonesJoinInCreationOrder) {
  auto& templ = world.create("template");
  templ.setTag("unit");
  templ.setActive(false);
  templ.add<Listed>().label = "clone";
  ticker(templ, "clone");
  world.create("sub", &templ).add<Listed>().label = "clone-sub";
  auto& older = world.create("older");
  older.setTag("unit");
  older.add<Listed>().label = "older";
  EXPECT_EQ(names(world.findAllWithTag("unit")), (std::vector<std::string>{"older"}));
  EXPECT_EQ(listedLabels(world), (std::vector<std::string>{"older"}));

  tp::SceneObject& a = world.instantiate(templ);
  tp::SceneObject& b = world.instantiate(a);  // a clone of a clone
  EXPECT_EQ(world.findAllWithTag("unit"), (std::vector<tp::SceneObject*>{&older, &a, &b}));
  EXPECT_EQ(listedLabels(world), (std::vector<std::string>{"older", "clone", "clone-sub", "clone", "clone-sub"}));
  take();
  world.frame(0.001f);
  EXPECT_EQ(frameTicks(), (std::vector<std::string>{"clone", "clone"}));
  templ.setActive(false);  // unchanged: still out
  EXPECT_EQ(world.findAllWithTag("unit").size(), 3u);
}

TEST_F(Registry, ACloneMadeDuringAWalkWaitsForTheNextWalk) {
  auto& templ = sleeper("clone");
  auto& actor = world.create("actor").add<Actor>();
  world.frame(0.001f);
  actor.action = [&] { world.instantiate(templ); };
  take();
  world.frame(0.001f);
  EXPECT_TRUE(frameTicks().empty());
  world.frame(0.001f);
  EXPECT_EQ(frameTicks(), (std::vector<std::string>{"clone"}));
}

TEST_F(Registry, ReactivatedAndReEnabledEntriesGoBackToTheirPlace) {
  auto& a = world.create("a");
  a.setTag("t");
  auto& la = a.add<Listed>();
  la.label = "a";
  auto& b = world.create("b");
  b.setTag("t");
  b.add<Listed>().label = "b";
  auto& c = world.create("c");
  c.setTag("other");
  c.add<Listed>().label = "c";

  a.setActive(false);
  la.setEnabled(false);
  a.setActive(true);
  c.setTag("t");
  EXPECT_EQ(names(world.findAllWithTag("t")), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(listedLabels(world), (std::vector<std::string>{"b", "c"}));
  la.setEnabled(true);
  EXPECT_EQ(listedLabels(world), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(world.findAllWithTag("other").empty());
}

}  // namespace
