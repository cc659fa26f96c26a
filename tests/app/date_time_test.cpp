/*
 * Checks the stored date text, the arithmetic on readings and the replaceable clock. Readings are
 * built field by field or parsed from text, then compared through the formatter, which expresses
 * them in UTC. The clock tests install a fake time source that is shared by the whole process, so
 * their fixture removes it after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/app/date_time.h"

namespace {

using namespace std::chrono;

// Sets only the calendar fields. The offset and the nanoseconds keep their defaults, and tests
// that need others set them on the result.
tp::DateTime utc(int y, int mo, int d, int h, int mi, int s) {
  tp::DateTime t;
  t.year = y;
  t.month = mo;
  t.day = d;
  t.hour = h;
  t.minute = mi;
  t.second = s;
  return t;
}

TEST(StoredDateTime, TextAndReadingRoundTrip) {
  struct Case {
    const char* text;
    tp::DateTime reading;
  };
  const Case cases[] = {
      {"01/01/1970 00:00:00", utc(1970, 1, 1, 0, 0, 0)},
      {"05/31/2024 14:07:09", utc(2024, 5, 31, 14, 7, 9)},
      {"02/29/2024 23:59:59", utc(2024, 2, 29, 23, 59, 59)},
      {"02/29/2000 12:00:00", utc(2000, 2, 29, 12, 0, 0)},
      {"12/31/1999 23:59:59", utc(1999, 12, 31, 23, 59, 59)},
      {"10/09/2031 08:05:03", utc(2031, 10, 9, 8, 5, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = tp::parseStoredDateTime(c.text);
    // Stops here on a failed parse, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, c.reading);
    EXPECT_EQ(tp::formatStoredDateTime(c.reading), c.text);
  }
}

TEST(StoredDateTime, ParsingRefusesEverythingButThePatternWithRealFields) {
  const char* refused[] = {
      "",
      "garbage",
      "05/31/2024",
      "05/31/2024 14:07",
      "5/31/2024 14:07:09",      // fields are zero-padded
      "05/31/24 14:07:09",       // four-digit year
      "31/05/2024 14:07:09",     // day first: month 31
      "13/01/2024 00:00:00",
      "00/10/2024 00:00:00",
      "01/00/2024 00:00:00",
      "02/30/2024 00:00:00",
      "02/29/2023 00:00:00",     // not a leap year
      "02/29/1900 00:00:00",     // nor is 1900
      "04/31/2024 00:00:00",
      "05/31/2024 24:00:00",
      "05/31/2024 23:60:00",
      "05/31/2024 23:59:60",
      "05/31/2024 14:07:09Z",    // trailing text
      "05/31/2024 14:07:09 ",
      " 05/31/2024 14:07:09",
      "05/31/2024T14:07:09",
      "05-31-2024 14:07:09",
      "05/31/2024 14.07.09",
      "+5/31/2024 14:07:09",
      "05/31/2024 14:07:-9",
      "31.05.2024 14:07:09",
      "2024-05-31T14:07:09",
  };
  for (const char* text : refused) EXPECT_FALSE(tp::parseStoredDateTime(text).has_value()) << '"' << text << '"';
}

TEST(StoredDateTime, TheTextIsUtcWhateverClockTheReadingCameFrom) {
  // 01:30 on a clock 2 h 30 ahead of UTC is 23:00 of the day before in UTC.
  tp::DateTime local = utc(2024, 3, 1, 1, 30, 0);
  // 2 h 30 min is 2.5 * 3600 = 9000 seconds. The offset is positive ahead of UTC and is subtracted
  // to reach UTC, which here also crosses back over a leap day.
  local.utcOffsetSeconds = 9000;
  EXPECT_EQ(tp::formatStoredDateTime(local), "02/29/2024 23:00:00");
  // Below the second is dropped, not rounded.
  tp::DateTime fine = utc(2024, 5, 31, 14, 7, 9);
  // 0.999 s is the value that rounding would carry to 14:07:10.
  fine.nanosecond = 999'000'000;
  EXPECT_EQ(tp::formatStoredDateTime(fine), "05/31/2024 14:07:09");
}

TEST(DateTime, DifferencesAndShiftsAreInSecondsAcrossDaysAndYears) {
  // Five minutes before the new year, so +300 s changes day, month and year at once.
  const tp::DateTime a = *tp::parseStoredDateTime("12/31/2023 23:55:00");
  EXPECT_EQ(tp::formatStoredDateTime(a.plusSeconds(5 * 60)), "01/01/2024 00:00:00");
  EXPECT_EQ(tp::formatStoredDateTime(a.plusSeconds(-24 * 3600)), "12/30/2023 23:55:00");
  const tp::DateTime b = *tp::parseStoredDateTime("01/01/2024 23:55:30");
  // One day and 30 seconds, 86430 s. The sign follows the argument order: second reading minus
  // first.
  EXPECT_DOUBLE_EQ(tp::secondsBetween(a, b), 24 * 3600 + 30);
  EXPECT_DOUBLE_EQ(tp::secondsBetween(b, a), -(24 * 3600 + 30));
  EXPECT_DOUBLE_EQ(tp::secondsBetween(a, a.plusSeconds(1.5)), 1.5);

  // Readings of one moment on different clocks are zero seconds apart.
  tp::DateTime ahead = utc(2024, 1, 1, 2, 55, 0);
  // 02:55 on a clock three hours ahead is 23:55 UTC on 31 December, the moment held in a.
  ahead.utcOffsetSeconds = 3 * 3600;
  EXPECT_DOUBLE_EQ(tp::secondsBetween(a, ahead), 0);
}

class FakeClock : public ::testing::Test {
 protected:
  // Runs even when an assertion ends the test early, so a fake never leaks into the next test. An
  // empty function brings the system clock back.
  void TearDown() override { tp::Clock::setUtcNowForTesting({}); }
};

TEST_F(FakeClock, UtcNowFollowsTheFakeAndTheSystemClockComesBack) {
  sys_time<nanoseconds> fake = sys_days{2024y / May / 31d} + 14h + 7min + 9s + 250ms;
  // The lambda holds fake by reference, so the += 90s below moves the clock without installing it
  // again. The fake must outlive its use, which is why the test removes it before returning.
  tp::Clock::setUtcNowForTesting([&] { return time_point_cast<system_clock::duration>(fake); });
  tp::DateTime now = tp::Clock::utcNow();
  EXPECT_EQ(tp::formatStoredDateTime(now), "05/31/2024 14:07:09");
  EXPECT_EQ(now.nanosecond, 250'000'000);
  EXPECT_EQ(now.utcOffsetSeconds, 0);
  fake += 90s;
  EXPECT_DOUBLE_EQ(tp::secondsBetween(now, tp::Clock::utcNow()), 90);

  tp::Clock::setUtcNowForTesting({});
  const double off = duration<double>(tp::Clock::now() - system_clock::now()).count();
  // The two clocks are read one after the other, so they can't match exactly. Five seconds allows
  // for a slow machine, yet is far from the 2024 fake.
  EXPECT_LT(std::abs(off), 5.0);
}

TEST_F(FakeClock, LocalNowCarriesTheZoneOffset) {
  const char* saved = std::getenv("TZ");
  // Copied at once, because the setenv below may invalidate the pointer getenv returned.
  const std::string previous = saved ? saved : "";
  // POSIX zone text: two and a half hours ahead of UTC, no daylight saving.
  setenv("TZ", "TPT-02:30", 1);
  tzset();
  tp::Clock::setUtcNowForTesting(
      [] { return time_point_cast<system_clock::duration>(sys_days{2024y / February / 29d} + 22h + 45min); });
  // Read while the test zone is in force. The zone is restored before the checks, so no failure
  // among them can leave it set.
  const tp::DateTime local = tp::Clock::localNow();
  if (saved)
    setenv("TZ", previous.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();

  // 22:45 UTC plus 2 h 30 min is 01:15 the next day, which is 1 March because 29 February is the
  // last day of the month in 2024.
  EXPECT_EQ(local.utcOffsetSeconds, 9000);
  EXPECT_EQ(local.year, 2024);
  EXPECT_EQ(local.month, 3);
  EXPECT_EQ(local.day, 1);
  EXPECT_EQ(local.hour, 1);
  EXPECT_EQ(local.minute, 15);
  EXPECT_EQ(tp::formatStoredDateTime(local), "02/29/2024 22:45:00");
}

}  // namespace
