#pragma once
// Date-time readings: the value, the clock that gives the current one (fakeable in
// tests), and the one text form of the stored readings ("INSTALLDATE", "PREVAD"):
// MM/dd/yyyy HH:mm:ss in UTC, the same for every writer and reader whatever the locale.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

// A calendar date and time of day on some clock, and that clock's offset from UTC.
struct DateTime {
  using Instant = std::chrono::system_clock::time_point;

  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int nanosecond = 0;
  int utcOffsetSeconds = 0;  // 0 for a UTC reading

  // The reading of `instant` on a clock `utcOffsetSeconds` ahead of UTC.
  static DateTime fromInstant(Instant instant, int utcOffsetSeconds = 0);
  // The moment this reading names.
  Instant instant() const;
  DateTime plusSeconds(double seconds) const;
  // The same moment as a UTC reading.
  DateTime toUtc() const { return fromInstant(instant()); }

  bool operator==(const DateTime&) const = default;
};

// `to` minus `from` in seconds, with fraction; negative when `to` is earlier.
double secondsBetween(const DateTime& from, const DateTime& to);

class Clock {
 public:
  static DateTime::Instant now();
  static DateTime utcNow();
  // The local reading of now, with the local zone's offset at that moment.
  static DateTime localNow();
  // Replaces the system clock for now() and the readings derived from it; an empty
  // function gives the system clock back.
  static void setUtcNowForTesting(std::function<DateTime::Instant()> source);
};

// The stored text of the moment `t` names, in UTC; below a second is dropped.
std::string formatStoredDateTime(const DateTime& t);
// The UTC reading of a stored text; nothing for any text that is not exactly the
// pattern with fields in range (no padding, no trailing text, real calendar days).
std::optional<DateTime> parseStoredDateTime(std::string_view text);

}  // namespace tp
