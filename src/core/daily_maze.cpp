/*
 * Converts calendar dates to day numbers and back, derives the day's maze seed, and keeps one best
 * result per day in the preference store. What counts as a played day is decided in resultOf()
 * alone: streak() asks it day by day, and record() asks it before writing. setToday() changes what
 * today() returns and nothing else.
 */
#include "core/daily_maze.h"

#include <string>

#include "core/saturating.h"
#include "platform/engine/random_stream.h"
#include "platform/prefs/pref_store.h"

namespace daily {
namespace {
std::optional<int> g_fixedDay;

std::string key(const char* name, int day) { return name + std::to_string(day); }
const char* const kSwipes = "DAILYSWIPES";
const char* const kTenths = "DAILYTIME";
// A fixed offset, so the day's seed is not the seed of a plain numbered run.
constexpr std::uint64_t kDailySalt = 0x6d617a652d646179ULL;
}  // namespace

// Days from civil: integer arithmetic on a calendar whose year starts in March.
int dayNumber(int year, int month, int day) {
  // January and February count as months 10 and 11 of the year before, so the leap day falls last.
  // 1 January 1970 gives year 1969, era 4, yoe 369, doy 306 and a result of 0.
  year -= month <= 2 ? 1 : 0;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yoe = year - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Date dateOf(int z) {
  z += 719468;
  // Rounds down for negative values too, which keeps doe within 0 to 146096.
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

int today() {
  if (g_fixedDay) return *g_fixedDay;
  const tp::DateTime now = tp::Clock::utcNow();
  return dayNumber(now.year, now.month, now.day);
}

void setToday(std::optional<int> day) { g_fixedDay = day; }

std::uint32_t seedOf(int day) {
  return static_cast<std::uint32_t>(tp::mixBits(static_cast<std::uint64_t>(static_cast<std::int64_t>(day)) ^ kDailySalt));
}

bool better(const Result& a, const Result& b) {
  return a.swipes != b.swipes ? a.swipes < b.swipes : a.tenths < b.tenths;
}

std::optional<Result> resultOf(int day) {
  const tp::PrefStore& store = tp::prefs();
  const int swipes = store.getInt(key(kSwipes, day));
  if (swipes < 1) return std::nullopt;  // absent, or not a result a finish can store
  return Result{swipes, std::max(0, store.getInt(key(kTenths, day)))};
}

int streak(int day) {
  // A day still unfinished does not break the streak: with results on days 10 to 12, streak(13) is
  // 3 and streak(14) is 0.
  if (!resultOf(day)) --day;
  int n = 0;
  while (resultOf(day - n)) ++n;
  return n;
}

Recorded record(int day, const Result& result) {
  Recorded out;
  // Read before the writes below, which would hide a first finish. result.swipes has to be at
  // least 1: resultOf() takes a smaller count for no result, and the next finish would be the
  // day's first again.
  const std::optional<Result> before = resultOf(day);
  out.firstOfDay = !before;
  out.newBest = !before || better(result, *before);
  out.best = out.newBest ? result : *before;
  tp::PrefStore& store = tp::prefs();
  store.writeTogether([&] {
    if (out.newBest) {
      store.setInt(key(kSwipes, day), result.swipes);
      store.setInt(key(kTenths, day), result.tenths);
    }
    if (out.firstOfDay) store.setInt("POINTS", saturatingAdd(store.getInt("POINTS"), kAward));
  });
  return out;
}

}  // namespace daily
