/*
 * Tests routines, delayed calls and the clocks they wait on, by stepping a world a set number of
 * frames and checking what ran. Small behaviours count their own steps, calls or ticks, and the
 * expected numbers follow from frames of a sixtieth of a second unless a case passes its own
 * length. Game time is scaled and real time is not, which is why many cases set a time scale
 * before they run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/world.h"

namespace {

// One step counted means the routine is still waiting and two mean it finished; finishedFrame
// stays -1 until then.
struct Waiter : tp::BehaviourOf<Waiter> {
  bool real = false;
  float seconds = 1;
  long long finishedFrame = -1;
  int steps = 0;
  tp::Routine Wait() {
    ++steps;
    if (real)
      co_await tp::waitRealSeconds(seconds);
    else
      co_await tp::waitSeconds(seconds);
    ++steps;
    finishedFrame = tp::Time::frameCount();
  }
};

struct Case {
  float scale;
  bool real;
  long long expectedFrame;  // -1: never within the run
};

class RoutineWaits : public ::testing::TestWithParam<Case> {};

// 1 second of waiting at 60 frames a second: game waits follow the time scale,
// real-time waits ignore it, and time scale 0 freezes game waits.
TEST_P(RoutineWaits, FinishOnTheFrameTheClockPassesTheWait) {
  const Case c = GetParam();
  tp::World world;
  world.setTimeScale(c.scale);
  auto& w = world.create("o").add<Waiter>();
  w.real = c.real;
  w.startRoutine(w.Wait());
  EXPECT_EQ(w.steps, 1) << "the first step runs at once";
  world.runFrames(200);
  EXPECT_EQ(w.finishedFrame, c.expectedFrame);
}

// At scale 3.5 a frame adds about 0.0583 game seconds, so 17 frames reach 0.99 and the 18th passes
// 1. The run of 200 frames is well beyond every expected finish.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineWaits,
                         ::testing::Values(Case{1.0f, false, 60}, Case{3.5f, false, 18}, Case{0.0f, false, -1},
                                           Case{1.0f, true, 60}, Case{3.5f, true, 60}, Case{0.0f, true, 60}));

TEST(Routine, NextFrameResumesOncePerFrameAndNotInTheFrameItStarted) {
  struct Counter : tp::BehaviourOf<Counter> {
    std::vector<long long> frames;
    tp::Routine Count() {
      for (int i = 0; i < 3; ++i) {
        frames.push_back(tp::Time::frameCount());
        co_await tp::nextFrame();
      }
    }
    bool started = false;
    void frameTick() override {
      if (started) return;
      started = true;
      startRoutine(Count());
    }
  };
  tp::World world;
  auto& c = world.create("o").add<Counter>();
  world.runFrames(5);
  // The routine starts in the tick of frame 1 and is resumed in frames 2 and 3. The resume in
  // frame 4 only leaves the loop, so by frame 5 no routine is running.
  EXPECT_EQ(c.frames, (std::vector<long long>{1, 2, 3}));
  EXPECT_EQ(c.runningRoutines(), 0);
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
  tp::World world;
  auto& a = world.create("a").add<Waiter>();
  auto& b = world.create("b").add<Waiter>();
  a.startRoutine(a.Wait());
  b.startRoutine(b.Wait());
  a.object().setActive(false);
  world.destroy(b.object());
  // 120 frames are two seconds, twice the wait, so a routine still alive would have finished.
  // After its destruction b is not touched again.
  world.runFrames(120);
  EXPECT_EQ(a.finishedFrame, -1);
  EXPECT_EQ(a.steps, 1);
  a.object().setActive(true);
  world.runFrames(120);
  EXPECT_EQ(a.finishedFrame, -1) << "a stopped routine does not come back with the object";
}

TEST(Routine, RefusedOnAnInactiveObject) {
  tp::World world;
  auto& o = world.create("o");
  auto& w = o.add<Waiter>();
  o.setActive(false);
  EXPECT_FALSE(w.startRoutine(w.Wait()));
  // Calling Wait() only makes the routine; its body waits for startRoutine to accept it, so a
  // refusal runs not even the first step.
  EXPECT_EQ(w.steps, 0);
}

TEST(Routine, ARoutineMayDeactivateItsOwnObject) {
  struct SelfOff : tp::BehaviourOf<SelfOff> {
    int after = 0;
    tp::Routine Run() {
      co_await tp::nextFrame();
      object().setActive(false);
      ++after;  // the routine finishes its current step
      // The deactivation takes effect at this suspension: the routine is never resumed, and the
      // count stays at 1.
      co_await tp::nextFrame();
      ++after;
    }
  };
  tp::World world;
  auto& s = world.create("o").add<SelfOff>();
  s.startRoutine(s.Run());
  world.runFrames(5);
  EXPECT_EQ(s.after, 1);
}

TEST(Routine, SeveralRunAtOnceAndOneCanBeStoppedById) {
  tp::World world;
  auto& w = world.create("o").add<Waiter>();
  auto first = w.startRoutine(w.Wait());
  w.startRoutine(w.Wait());
  EXPECT_EQ(w.runningRoutines(), 2);
  w.stopRoutine(first);
  world.runFrames(61);
  // Both routines ran their first step at once, which makes 2, and only the one not stopped
  // reaches its second, which makes 3.
  EXPECT_EQ(w.steps, 3);
}

TEST(Routine, WaitUntilTestsItsConditionEachFrame) {
  struct Until : tp::BehaviourOf<Until> {
    bool flag = false;
    bool done = false;
    tp::Routine Run() {
      co_await tp::waitUntil([this] { return flag; });
      done = true;
    }
  };
  tp::World world;
  auto& u = world.create("o").add<Until>();
  u.startRoutine(u.Run());
  world.runFrames(10);
  EXPECT_FALSE(u.done);
  // The flag changes between frames, so the very next frame has to notice it.
  u.flag = true;
  world.frame();
  EXPECT_TRUE(u.done);
}

TEST(Routine, AnErrorInARoutineIsLoggedAndEndsOnlyThatRoutine) {
  struct Thrower : tp::BehaviourOf<Thrower> {
    tp::Routine Run() {
      co_await tp::nextFrame();
      throw std::runtime_error("boom");
    }
  };
  tp::World world;
  auto& t = world.create("o").add<Thrower>();
  t.startRoutine(t.Run());
  // The throw happens while the world resumes the routine, so it must be caught there and not
  // leave runFrames.
  EXPECT_NO_THROW(world.runFrames(3));
  EXPECT_EQ(t.runningRoutines(), 0);
}

TEST(Invoke, DelayedAndRepeatingCallsByNameAndTheirCancellation) {
  struct Caller : tp::BehaviourOf<Caller> {
    int once = 0, repeats = 0;
  };
  tp::World world;
  auto& c = world.create("o").add<Caller>();
  c.invoke("Once", 0.5f, [&] { ++c.once; });
  c.invokeRepeating("Tick", 0.1f, 0.25f, [&] { ++c.repeats; });
  EXPECT_TRUE(c.isInvoking("Tick"));
  world.runFrames(60);  // 1 s: Once at 0.5; Tick at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(c.once, 1);
  EXPECT_EQ(c.repeats, 4);
  EXPECT_FALSE(c.isInvoking("Once"));
  // The next call would be due at 1.1 seconds, within the second run of 60 frames, so an unchanged
  // count proves the cancellation.
  c.cancelInvoke("Tick");
  EXPECT_FALSE(c.isInvoking("Tick"));
  world.runFrames(60);
  EXPECT_EQ(c.repeats, 4);
}

TEST(Invoke, FollowsGameTimeAndOutlastsDeactivationButNotDestruction) {
  struct Caller : tp::BehaviourOf<Caller> {
    int calls = 0;
  };
  tp::World world;
  world.setTimeScale(2.0f);
  auto& a = world.create("a").add<Caller>();
  // Counted outside the behaviour, because b is destroyed before the count is read.
  int bCalls = 0;
  auto& b = world.create("b").add<Caller>();
  a.invoke("Go", 1.0f, [&] { ++a.calls; });
  b.invoke("Go", 1.0f, [&] { ++bCalls; });
  a.object().setActive(false);
  world.destroy(b.object());
  world.runFrames(30);  // 0.5 s real = 1 s game
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(bCalls, 0);
}

TEST(Clock, PhysicsTicksFollowTheScaledClock) {
  struct Counter : tp::BehaviourOf<Counter> {
    int ticks = 0;
    float dtSeen = 0;
    void physicsTick() override {
      ++ticks;
      dtSeen = tp::Time::deltaTime();
    }
  };
  for (float scale : {1.0f, 3.5f, 0.0f}) {
    tp::World world;
    world.setTimeScale(scale);
    auto& c = world.create("o").add<Counter>();
    world.runFrames(60);
    // One real second holds 50 steps of 0.02 at scale 1, 175 at 3.5 and none at 0. The small
    // addition keeps a quotient just under a whole number from being floored one too low, and the
    // margin of 1 allows for a step falling right at the end.
    EXPECT_NEAR(c.ticks, std::floor(scale / 0.02f + 1e-3f), 1) << "scale " << scale;
    if (scale > 0) {
      // The step seen inside a physics tick stays 0.02 whatever the scale; scaling changes how
      // many ticks run, not their length.
      EXPECT_FLOAT_EQ(c.dtSeen, 0.02f);
    }
    EXPECT_NEAR(world.time(), scale, 1e-4);
    EXPECT_NEAR(world.realTime(), 1.0f, 1e-4);
  }
}

// A long frame counts in full on the real clock; its game step stops at the longest frame.
TEST(Clock, ALongFrameCountsInFullInRealTimeOnly) {
  struct Frames {
    float longest;  // 0: the default
    float frame;
    float gameStep;
  };
  for (const Frames& c : {Frames{0, 0.5f, tp::World::kMaxFrameTime}, Frames{0.1f, 0.5f, 0.1f}, Frames{0.1f, 0.05f, 0.05f}}) {
    tp::World world;
    world.setTimeScale(2);
    if (c.longest > 0) world.setLongestFrame(c.longest);
    auto& w = world.create("o").add<Waiter>();
    w.real = true;
    w.startRoutine(w.Wait());
    world.runFrames(4, c.frame);
    // Four frames of 0.5 with a longest frame of 0.1 make 2 real seconds but 4 * 0.1 * 2 = 0.8
    // game seconds, and the real wait ends. Four of 0.05 make only 0.2 real seconds, so there the
    // wait must still be open.
    EXPECT_NEAR(world.realTime(), 4 * c.frame, 1e-4) << c.frame;
    EXPECT_NEAR(world.time(), 4 * c.gameStep * 2, 1e-4) << c.frame;
    EXPECT_EQ(w.finishedFrame >= 0, 4 * c.frame >= 1) << "a wait of one real second, frame " << c.frame;
  }
}

}  // namespace
