/*
 * Feeds the per-second line limiter a list of made-up times, so no case has to wait on a real
 * clock.
 */
#include "platform/engine/log_rate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(LogRate, LetsThroughItsLinesPerSecondAndReportsTheRestWhenTheNextSecondStarts) {
  struct Step {
    double at;
    bool admitted;
    const char* dropped;  // the line handed back before this one, if any
  };
  tp::LogRate rate(2);
  const std::vector<Step> steps = {
      {10.0, true, nullptr},  {10.2, true, nullptr},
      {10.5, false, nullptr}, {10.9, false, nullptr},                                  // over the cap
      {11.1, true, "2 log lines were dropped: more than 2 in a second"},                 // a new second
      {11.2, true, nullptr},  {11.3, false, nullptr},
      {13.0, true, "1 log lines were dropped: more than 2 in a second"},
      {13.5, true, nullptr},
  };
  // With a cap of 2, the lines at 10.5 and 10.9 are refused and the one at 11.1 brings back the
  // count of 2. The refusal at 11.3 is reported only at 13.0, since a report waits for the next
  // admitted line.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    std::optional<std::string> dropped;
    EXPECT_EQ(rate.admit(s.at, dropped), s.admitted);
    EXPECT_EQ(dropped.has_value(), s.dropped != nullptr);
    if (dropped && s.dropped) {
      EXPECT_EQ(*dropped, s.dropped);
    }
  }
  EXPECT_FALSE(rate.drain()) << "nothing was dropped since the last report";
  std::optional<std::string> ignored;
  EXPECT_FALSE(rate.admit(13.6, ignored));
  // The refusal at 13.6 has no later line to carry its report, so drain hands it over, and a
  // second drain finds nothing left.
  EXPECT_EQ(rate.drain(), "1 log lines were dropped: more than 2 in a second");
  EXPECT_FALSE(rate.drain());
}

}  // namespace
