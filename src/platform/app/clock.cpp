/*
 * Gives the current time through one replaceable source. Both the UTC and the local reading start
 * from now(), so a fake set for tests governs them all.
 */
#include <ctime>

#include "platform/app/date_time.h"

namespace tp {
namespace {
std::function<DateTime::Instant()>& source() {
  static std::function<DateTime::Instant()> fake;
  return fake;
}
}  // namespace

DateTime::Instant Clock::now() { return source() ? source()() : std::chrono::system_clock::now(); }

DateTime Clock::utcNow() { return DateTime::fromInstant(now()); }

DateTime Clock::localNow() {
  const DateTime::Instant t = now();
  // Floored to whole seconds because time_t is used only to find the zone's offset; the fraction
  // stays in t.
  const std::time_t whole = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
  std::tm local{};
  if (!localtime_r(&whole, &local)) return DateTime::fromInstant(t);
  return DateTime::fromInstant(t, static_cast<int>(local.tm_gmtoff));
}

void Clock::setUtcNowForTesting(std::function<DateTime::Instant()> fake) { source() = std::move(fake); }

}  // namespace tp
