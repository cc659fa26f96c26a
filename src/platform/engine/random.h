#pragma once
// The global random generator. Seeded from the system unless a seed is given,
// so that a seeded run repeats exactly.
#include <cstdint>

namespace tp::Random {

void seed(std::uint64_t seed);
void seedFromSystem();
// One 64-bit draw of the generator.
std::uint64_t next();

// Uniform integer in [lo, hi) from the 64-bit draws of `next`: the upper bound is
// excluded; hi <= lo gives lo. Rejection sampling keeps the draw uniform, and integer
// arithmetic alone makes it the same on every standard library and machine.
template <class Next>
int rangeOf(Next&& next, int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do r = next(); while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

// Uniform integer in [lo, hi) from the global generator.
// Inline, so a draw over a fixed span needs no division.
inline int range(int lo, int hi) { return rangeOf(next, lo, hi); }
// Uniform real in [lo, hi]: both bounds included.
float range(float lo, float hi);
// Uniform real in [0, 1].
float value();

}  // namespace tp::Random
