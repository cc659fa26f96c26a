/*
 * Measures scaleZoom from outside: PulseScene runs frames and records each change of the button's
 * scale with its time. runsOf then groups those steps into stretches of growth and shrinking, from
 * which the tests read step counts, pauses and the number of pulses. Times are game seconds, and a
 * step is seen only at the end of the frame that made it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/scale_zoom.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"

namespace {

// One scale change seen between two frames.
struct Step {
  float time;
  tp::Vec3 delta;
};

struct PulseScene {
  // Scale and settings are applied inside the builder, before the script's created() runs. The
  // builder holds the parameters by reference, so the scene may be loaded only within this
  // constructor.
  explicit PulseScene(tp::Vec3 scale = tp::Vec3::one(), void (*configure)(scaleZoom&) = nullptr) {
    world.registerScene("S", [&](tp::World& w) {
      tp::SceneObject& o = w.create("Button");
      o.setLocalScale(scale);
      zoom = &o.add<scaleZoom>();
      if (configure) configure(*zoom);
      object = &o;
    });
    world.loadSceneNow("S");
  }
  // Frames for `seconds`, noting every change of scale.
  std::vector<Step> run(float seconds) {
    std::vector<Step> steps;
    const float end = world.time() + seconds;
    while (world.time() < end) {
      const tp::Vec3 before = object->localScale();
      world.frame();
      const tp::Vec3 delta = object->localScale() - before;
      // Frames that leave the scale alone add no entry, so a pause shows up only as a gap between
      // two times.
      if (delta.x != 0 || delta.y != 0 || delta.z != 0) steps.push_back({world.time(), delta});
    }
    return steps;
  }
  tp::World world;
  tp::SceneObject* object = nullptr;
  scaleZoom* zoom = nullptr;
};

// Runs of growing then shrinking steps: the number in each run, in order.
std::vector<int> runsOf(const std::vector<Step>& steps) {
  // Only x is read. Growth, growth, shrink, shrink, shrink, growth gives {2, 3, 1}. The sign
  // starts at 0, which matches neither direction, so the first step opens a run before back() is
  // used.
  std::vector<int> runs;
  int sign = 0;
  for (const Step& s : steps) {
    const int now = s.delta.x > 0 ? 1 : -1;
    if (now != sign) runs.push_back(0);
    ++runs.back();
    sign = now;
  }
  return runs;
}

TEST(scaleZoom, PulsesTenPercentInSixtyStepsOfFiftyMillisecondsEachWay) {
  PulseScene s;
  // Ten percent of scale 1 is 0.1, spread over 60 steps.
  EXPECT_FLOAT_EQ(s.zoom->unit, 0.1f / 60);
  EXPECT_FLOAT_EQ(s.zoom->targetSize.x, 1.1f);
  float peak = 1;
  std::vector<Step> steps;
  const float end = 13;
  // Runs in short slices so that the scale is sampled about once per step and the peak isn't
  // missed.
  while (s.world.time() < end) {
    auto part = s.run(0.05f);
    steps.insert(steps.end(), part.begin(), part.end());
    peak = std::max(peak, s.object->localScale().x);
  }
  const auto runs = runsOf(steps);
  ASSERT_GE(runs.size(), 4u) << "grow, shrink, grow, shrink: no pause with the defaults";
  // Sixty steps of 0.1 / 60 add up to 0.1 only within float rounding, so one more step may be
  // needed to reach the target.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(runs[i] == 60 || runs[i] == 61) << "run " << i << ": " << runs[i];
  for (const Step& st : steps) {
    EXPECT_NEAR(std::abs(st.delta.x), s.zoom->unit, 1e-6f);
    EXPECT_FLOAT_EQ(st.delta.y, st.delta.x);
    EXPECT_FLOAT_EQ(st.delta.z, st.delta.x);
  }
  EXPECT_GE(peak, 1.1f - 1e-5f);
  EXPECT_LT(peak, 1.1f + s.zoom->unit);
  // The growth of the first pulse takes 3 s: its last step lands 59 intervals after its first.
  EXPECT_NEAR(steps[static_cast<std::size_t>(runs[0]) - 1].time - steps[0].time, (runs[0] - 1) * 0.05f, 0.02f);
  // The next pulse follows the rest at once: the checking step and one frame.
  const std::size_t restEnd = static_cast<std::size_t>(runs[0] + runs[1]);
  // restEnd is the index of the second pulse's first growing step, and the entry before it is the
  // last shrinking step of the first.
  EXPECT_NEAR(steps[restEnd].time - steps[restEnd - 1].time, 0.05f + tp::World::kHeadlessFrameTime, 0.02f);
}

TEST(scaleZoom, ANonUniformScalePulsesByTheSameAmountOnEveryAxis) {
  PulseScene s({2, 1, 1});
  // The step comes from the x axis, where ten percent of 2 is 0.2. The same 0.2 goes on y and z,
  // taking them from 1 to 1.2 rather than 1.1.
  EXPECT_FLOAT_EQ(s.zoom->unit, 0.2f / 60);
  tp::Vec3 peak = s.object->localScale();
  // Growth takes about 3 s and shrinking as long again, so 4.5 s holds a single growth, and the
  // sum of growing steps is its peak.
  for (const Step& st : s.run(4.5f))
    if (st.delta.x > 0) peak += st.delta;
  EXPECT_NEAR(peak.x, 2.2f, s.zoom->unit);
  EXPECT_NEAR(peak.y, 1.2f, s.zoom->unit);
  EXPECT_NEAR(peak.z, 1.2f, s.zoom->unit);
}

TEST(scaleZoom, PausesWholeSecondsDrawnFromItsBounds) {
  tp::Random::seed(7);
  PulseScene s(tp::Vec3::one(), [](scaleZoom& z) {
    z.duration = 500;  // short pulses: 10 steps each way
    z.sleepBetweenMin = 500;
    z.sleepBetweenMax = 1500;
  });
  const auto steps = s.run(40);
  int shortPauses = 0, secondPauses = 0;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    // A pause lies only where shrinking turns to growth; the turn at the peak is passed over.
    if (!(steps[i - 1].delta.x < 0 && steps[i].delta.x > 0)) continue;
    // Takes off the gap found without a pause, one 50 ms interval and one frame, so that what
    // remains is the pause alone.
    const float pause = steps[i].time - steps[i - 1].time - 0.05f - tp::World::kHeadlessFrameTime;
    if (std::abs(pause) < 0.02f)
      ++shortPauses;
    else if (std::abs(pause - 1) < 0.02f)
      ++secondPauses;
    else
      ADD_FAILURE() << "a pause of " << pause << " s";
  }
  EXPECT_GT(shortPauses, 0) << "500..999 ms round down to no pause";
  EXPECT_GT(secondPauses, 0) << "1000..1499 ms round down to one second";
}

TEST(scaleZoom, OneShotPulsesOncePerStartShot) {
  PulseScene s(tp::Vec3::one(), [](scaleZoom& z) {
    z.oneShot = true;
    z.duration = 1000;
  });
  EXPECT_TRUE(s.run(5).empty()) << "nothing before StartShot";
  for (int shot = 0; shot < 2; ++shot) {
    SCOPED_TRACE(shot);
    s.zoom->StartShot();
    // At 1000 ms a pulse has about 20 steps each way and is over in some 2 s, so in 10 s an
    // unwanted repeat would show as more than two runs.
    const auto runs = runsOf(s.run(10));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_GE(runs[0], 20);
    EXPECT_GE(runs[1], 20);
    EXPECT_LE(s.object->localScale().x, 1.0f + 1e-5f);
    EXPECT_FALSE(s.zoom->isInvoking("ZoomIn") || s.zoom->isInvoking("ZoomOut"));
  }
}

}  // namespace
