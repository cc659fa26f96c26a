#pragma once
// How many fuzz frames a test runs: its own count, or TWINPLAY_FUZZ_FRAMES when set
// (a longer or shorter run without a rebuild).
#include <cstdlib>
#include <string>

namespace robustness {

inline long long fuzzFrames(long long byDefault) {
  const char* v = std::getenv("TWINPLAY_FUZZ_FRAMES");
  if (!v || !*v) return byDefault;
  const long long n = std::atoll(v);
  return n > 0 ? n : byDefault;
}

}  // namespace robustness
