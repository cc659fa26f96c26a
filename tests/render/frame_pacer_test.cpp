#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/frame_pacer.h"

namespace {

using Clock = tp::FramePacer::Clock;
using std::chrono::microseconds;

// Frames that take `work` each, one after another from t0: when each next frame begins.
std::vector<Clock::duration> starts(int hz, std::vector<microseconds> work) {
  tp::FramePacer pacer;
  const Clock::time_point t0{};
  Clock::time_point begin = t0 + std::chrono::hours(1);
  std::vector<Clock::duration> out;
  for (microseconds w : work) {
    begin = std::max(begin + w, pacer.nextFrameAt(begin + w, hz));
    out.push_back(begin - t0 - std::chrono::hours(1));
  }
  return out;
}

TEST(FramePacer, HoldsFramesToTheRefreshRateWhateverTheyCost) {
  struct Case {
    const char* name;
    int hz;
    std::vector<microseconds> work;
    std::vector<long long> expectedStartsUs;
  };
  const Case cases[] = {
      {"QuickFramesWaitForTheirTurn", 60, {microseconds(100), microseconds(100), microseconds(100)},
       {100, 16767, 33434}},
      {"UnknownRateIsSixty", 0, {microseconds(100), microseconds(100)}, {100, 16767}},
      {"AFasterDisplay", 120, {microseconds(100), microseconds(100)}, {100, 8433}},
      // A frame that overran a little goes on at once and the next keeps the beat; one
      // far behind starts the beat afresh rather than rushing frames out.
      {"ALittleLateKeepsTheBeat", 60, {microseconds(100), microseconds(20000), microseconds(100)},
       {100, 20100, 33434}},
      {"FarBehindStartsAfresh", 60, {microseconds(100), microseconds(100000), microseconds(100)},
       {100, 100100, 116767}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = starts(c.hz, c.work);
    ASSERT_EQ(got.size(), c.expectedStartsUs.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      const double us = std::chrono::duration<double, std::micro>(got[i]).count();
      EXPECT_NEAR(us, static_cast<double>(c.expectedStartsUs[i]), 2.0) << i;
    }
  }
}

}  // namespace
