#pragma once
// Stored counters (level, points, coins) may hold any value a hand-edited store gives
// them; adding to one stops at the ends of int instead of overflowing.
#include <algorithm>
#include <climits>

inline int saturatingAdd(int value, int delta) {
  const long long sum = static_cast<long long>(value) + delta;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
