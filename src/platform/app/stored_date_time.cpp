/*
 * Turns a date and time into fixed-width text, month first, and back. Writing converts to UTC
 * first. Parsing checks the shape against kPattern, then reads digits at fixed offsets, and last
 * checks the ranges.
 */
#include <chrono>
#include <cstdio>

#include "platform/app/date_time.h"

namespace tp {
namespace {
constexpr std::string_view kPattern = "NN/NN/NNNN NN:NN:NN";

// The caller must have checked that the range holds digits. For "2024" v goes 2, 20, 202, 2024.
int number(std::string_view text, std::size_t at, std::size_t digits) {
  int v = 0;
  for (std::size_t i = at; i < at + digits; ++i) v = v * 10 + (text[i] - '0');
  return v;
}
}  // namespace

std::string formatStoredDateTime(const DateTime& t) {
  const DateTime u = t.toUtc();
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", u.month, u.day, u.year, u.hour, u.minute,
                u.second);
  return text;
}

std::optional<DateTime> parseStoredDateTime(std::string_view text) {
  if (text.size() != kPattern.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool wantDigit = kPattern[i] == 'N';
    const bool isDigit = text[i] >= '0' && text[i] <= '9';
    // Each N needs a digit and other places must match exactly, so a month written "1/" is
    // refused.
    if (wantDigit ? !isDigit : text[i] != kPattern[i]) return std::nullopt;
  }
  DateTime t;
  t.month = number(text, 0, 2);
  t.day = number(text, 3, 2);
  t.year = number(text, 6, 4);
  t.hour = number(text, 11, 2);
  t.minute = number(text, 14, 2);
  t.second = number(text, 17, 2);
  const std::chrono::year_month_day date{std::chrono::year{t.year}, std::chrono::month{static_cast<unsigned>(t.month)},
                                         std::chrono::day{static_cast<unsigned>(t.day)}};
  // ok() knows month lengths and leap years: 02/29/2023 fails and 02/29/2024 passes.
  if (!date.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

}  // namespace tp
