/*
 * Checks that nanoseconds are cut to seven digits, not rounded (123456789 gives .1234567, 99 gives
 * .0000000), and that an offset of -12600 seconds is written -03:30.
 */
#include <gtest/gtest.h>

#include "services/round_trip_time.h"

namespace {

TEST(RoundTripTime, WritesSevenFractionalDigitsAndTheOffset) {
  struct Case {
    tp::DateTime t;
    const char* text;
  };
  const Case cases[] = {
      {{2024, 5, 31, 14, 7, 9, 123456789, 2 * 3600}, "2024-05-31T14:07:09.1234567+02:00"},
      {{2024, 1, 2, 3, 4, 5, 0, -(3 * 3600 + 30 * 60)}, "2024-01-02T03:04:05.0000000-03:30"},
      {{1999, 12, 31, 23, 59, 59, 99, 0}, "1999-12-31T23:59:59.0000000+00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatRoundTripTime(c.t), c.text);
}

}  // namespace
