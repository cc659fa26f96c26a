/*
 * Pins down the daily maze: its calendar arithmetic, the seed each day gives, and how finished
 * runs are paid and remembered. A day is passed around as one integer, and that integer picks the
 * seed, files the result and counts the streak. The fixed day, the special play and the
 * preferences are shared by the whole program, so tests here either restore them or install a
 * fresh store first.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/daily_maze.h"
#include "core/special_play.h"
#include "platform/prefs/pref_store.h"

namespace {

// Day 0 is 1970-01-01 and earlier days are negative. 2000-02-29 and 2000-03-01 are one apart
// (11016, 11017), which holds only if 2000 counts as a leap year.
TEST(DailyCalendar, DayNumbersOfFixedDatesAndBack) {
  struct Case {
    int y, m, d, n;
  };
  for (const Case& c : {Case{1970, 1, 1, 0}, Case{1969, 12, 31, -1}, Case{2000, 2, 29, 11016}, Case{2000, 3, 1, 11017},
                        Case{2024, 12, 31, 20088}, Case{2025, 1, 1, 20089}, Case{2027, 1, 3, 20821}}) {
    EXPECT_EQ(daily::dayNumber(c.y, c.m, c.d), c.n) << c.y << "-" << c.m << "-" << c.d;
    const daily::Date back = daily::dateOf(c.n);
    EXPECT_EQ(back.year, c.y);
    EXPECT_EQ(back.month, c.m);
    EXPECT_EQ(back.day, c.d);
  }
  // A step of 37 days is longer than a month, so successive samples fall in different months, from
  // 1997 to early 2052.
  for (int n = 10000; n < 30000; n += 37) {
    const daily::Date d = daily::dateOf(n);
    EXPECT_EQ(daily::dayNumber(d.year, d.month, d.day), n);
  }
}

// Every player on every machine gets these grids on these days: the values must never change.
TEST(DailySeed, FixedDatesGiveFixedSeedsAndDaysInARowDiffer) {
  EXPECT_EQ(daily::seedOf(daily::dayNumber(2027, 1, 3)), 1377876064u);
  EXPECT_EQ(daily::seedOf(daily::dayNumber(2027, 1, 4)), 1339197538u);
  EXPECT_EQ(daily::seedOf(daily::dayNumber(2030, 6, 15)), 4166555946u);
  // The set drops duplicates, so a size of 400 means no two of these days share a seed, neighbours
  // or not.
  std::set<std::uint32_t> seeds;
  for (int n = 20000; n < 20400; ++n) seeds.insert(daily::seedOf(n));
  EXPECT_EQ(seeds.size(), 400u);
}

TEST(DailySeed, TheDayOfTheRunCanBeFixed) {
  // Must come before startDaily, which is given no day and takes its seed from today().
  daily::setToday(daily::dayNumber(2026, 5, 17));
  EXPECT_EQ(daily::today(), daily::dayNumber(2026, 5, 17));
  SpecialPlay::startDaily(SpecialPlay::Return::Maze);
  const SpecialPlay& p = SpecialPlay::current();
  EXPECT_EQ(p.kind, SpecialPlay::Kind::Daily);
  EXPECT_EQ(p.run.seed, daily::seedOf(daily::dayNumber(2026, 5, 17)));
  EXPECT_EQ(p.run.sizeX, daily::kSizeX);
  EXPECT_EQ(p.run.sizeZ, daily::kSizeZ);
  SpecialPlay::clear();
  daily::setToday(std::nullopt);
  EXPECT_FALSE(SpecialPlay::active());
}

class DailyResults : public ::testing::Test {
 protected:
  void SetUp() override { tp::installPrefs(tp::PrefStore::openInMemory()); }
};

TEST_F(DailyResults, TheFirstFinishOfADayPaysOnceAndTheBestIsKept) {
  // A starting balance other than zero shows that the award is added to the points, not written
  // over them.
  tp::prefs().setInt("POINTS", 100);
  tp::prefs().setInt("LVL", 9);
  struct Step {
    daily::Result played;
    bool first, best;
    daily::Result kept;
    int points;
  };
  // The rows run in order on one day and one store, so each is judged against the best kept so
  // far. Swipes decide and time breaks ties: 15 swipes in 900 tenths beat 20 in 550.
  const Step steps[] = {
      {{20, 600}, true, true, {20, 600}, 100 + daily::kAward},
      {{22, 300}, false, false, {20, 600}, 100 + daily::kAward},  // more swipes: worse whatever the time
      {{20, 700}, false, false, {20, 600}, 100 + daily::kAward},
      {{20, 550}, false, true, {20, 550}, 100 + daily::kAward},  // the same swipes, quicker
      {{15, 900}, false, true, {15, 900}, 100 + daily::kAward},
  };
  for (const Step& s : steps) {
    const daily::Recorded r = daily::record(500, s.played);
    EXPECT_EQ(r.firstOfDay, s.first);
    EXPECT_EQ(r.newBest, s.best);
    // Stops the test here when nothing is stored, because the next lines dereference the optional.
    ASSERT_TRUE(daily::resultOf(500));
    EXPECT_EQ(daily::resultOf(500)->swipes, s.kept.swipes);
    EXPECT_EQ(daily::resultOf(500)->tenths, s.kept.tenths);
    EXPECT_EQ(tp::prefs().getInt("POINTS"), s.points);
  }
  // The next day pays again; the level is never touched.
  EXPECT_TRUE(daily::record(501, {30, 10}).firstOfDay);
  EXPECT_EQ(tp::prefs().getInt("POINTS"), 100 + 2 * daily::kAward);
  EXPECT_EQ(tp::prefs().getInt("LVL"), 9);
}

TEST_F(DailyResults, StreakCountsDaysInARowUpToTodayOrYesterday) {
  // Day 103 is left out: streak(104) restarts at 1, and streak(106) is 0 because neither 106 nor
  // 105 was played.
  for (int day : {100, 101, 102, 104}) daily::record(day, {10, 10});
  EXPECT_EQ(daily::streak(102), 3);
  EXPECT_EQ(daily::streak(103), 3);  // today not played yet: yesterday's streak still stands
  EXPECT_EQ(daily::streak(104), 1);
  EXPECT_EQ(daily::streak(105), 1);
  EXPECT_EQ(daily::streak(106), 0);
  EXPECT_FALSE(daily::resultOf(103));
}

}  // namespace
