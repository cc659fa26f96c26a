#pragma once
// The maze of the day: one grid size for every day and a seed made from the UTC date, so
// everyone everywhere gets the same grid. One result a day (the best kept), a streak of
// days played in a row, and a small award for the first finish of a day. Stored under
// keys of its own, a day's number joined to each ("DAILYSWIPES20456"); no key of the
// levels is touched.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/app/date_time.h"

namespace daily {

inline constexpr int kSizeX = 14, kSizeZ = 13;
inline constexpr int kAward = 50;  // points, once a day
inline constexpr int kShownDays = 7;

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar.
int dayNumber(int year, int month, int day);
// Today in UTC, or the day set for the run (--today).
int today();
void setToday(std::optional<int> day);
// The calendar date of a day number.
struct Date {
  int year, month, day;
};
Date dateOf(int dayNumber);

std::uint32_t seedOf(int dayNumber);

struct Result {
  int swipes = 0;
  int tenths = 0;  // time, in tenths of a second
};
// Fewer swipes wins; the same swipes, the shorter time.
bool better(const Result& a, const Result& b);

std::optional<Result> resultOf(int dayNumber);
// The streak that ends on `day`, or on the day before when `day` has no result yet.
int streak(int day);

struct Recorded {
  bool firstOfDay = false;  // the day had no result: the award was paid
  bool newBest = false;     // the day's kept result is this one
  Result best;
};
// Keeps the day's best and pays the award on its first finish, in one store write.
Recorded record(int dayNumber, const Result& result);

}  // namespace daily
