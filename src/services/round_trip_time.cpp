/*
 * Builds the text from the reading's own fields, without converting between time zones.
 */
#include "services/round_trip_time.h"

#include <cstdio>
#include <cstdlib>

std::string formatRoundTripTime(const tp::DateTime& t) {
  // The sign is printed separately, so the offset is made positive first: -19800 seconds give 330
  // minutes, printed as -05:30.
  const int offsetMinutes = std::abs(t.utcOffsetSeconds) / 60;
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second, t.nanosecond / 100, t.utcOffsetSeconds < 0 ? '-' : '+', offsetMinutes / 60,
                offsetMinutes % 60);
  return text;
}
