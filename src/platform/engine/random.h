#pragma once
// The global random generator. Seeded from the system unless a seed is given,
// so that a seeded run repeats exactly.
#include <cstdint>

namespace tp::Random {

void seed(std::uint64_t seed);
void seedFromSystem();
// Uniform integer in [lo, hi): the upper bound is excluded; hi <= lo gives lo.
int range(int lo, int hi);
// Uniform real in [lo, hi]: both bounds included.
float range(float lo, float hi);
// Uniform real in [0, 1].
float value();

}  // namespace tp::Random
