/*
 * Converts between moments and calendar readings. Arithmetic and differences go through instant(),
 * so readings with different offsets compare as moments: 12:00 at +3600 and 11:00 UTC are zero
 * seconds apart.
 */
#include "platform/app/date_time.h"

namespace tp {
using namespace std::chrono;

DateTime DateTime::fromInstant(Instant instant, int utcOffsetSeconds) {
  const auto wall = instant + seconds(utcOffsetSeconds);
  // floor rounds down even before 1970, which keeps the time of day non-negative: one second
  // before the epoch gives 1969-12-31 and 23:59:59.
  const auto dayStart = floor<days>(wall);
  const year_month_day ymd{dayStart};
  const hh_mm_ss<nanoseconds> tod{duration_cast<nanoseconds>(wall - dayStart)};
  DateTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour = static_cast<int>(tod.hours().count());
  t.minute = static_cast<int>(tod.minutes().count());
  t.second = static_cast<int>(tod.seconds().count());
  t.nanosecond = static_cast<int>(tod.subseconds().count());
  t.utcOffsetSeconds = utcOffsetSeconds;
  return t;
}

DateTime::Instant DateTime::instant() const {
  const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::day{static_cast<unsigned>(day)}};
  const auto wall = date + hours(hour) + minutes(minute) + seconds(second) + nanoseconds(nanosecond);
  return time_point_cast<Instant::duration>(wall - seconds(utcOffsetSeconds));
}

DateTime DateTime::plusSeconds(double s) const {
  // The offset is carried over unchanged, so 23:30 at +3600 plus 3600 seconds reads 00:30 the next
  // day, still at +3600.
  return fromInstant(instant() + duration_cast<Instant::duration>(duration<double>(s)), utcOffsetSeconds);
}

double secondsBetween(const DateTime& from, const DateTime& to) {
  return duration<double>(to.instant() - from.instant()).count();
}

}  // namespace tp
