#include "platform/engine/random.h"

#include <random>

namespace tp::Random {
namespace {
std::mt19937_64& engine() {
  static std::mt19937_64 e{std::random_device{}()};
  return e;
}
}  // namespace

void seed(std::uint64_t s) { engine().seed(s); }

void seedFromSystem() {
  std::random_device rd;
  engine().seed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
}

int range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Rejection sampling keeps the draw uniform and the same on every standard library.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Callers draw over the same span again and again; keep its limit.
  static std::uint64_t lastSpan = 0, lastLimit = 0;
  if (span != lastSpan) {
    lastSpan = span;
    lastLimit = UINT64_MAX - UINT64_MAX % span;
  }
  const std::uint64_t limit = lastLimit;
  std::uint64_t r;
  do r = engine()(); while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

float value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1.
  constexpr std::uint64_t kMax = (1u << 24) - 1;
  return static_cast<float>(engine()() >> 40) / static_cast<float>(kMax);
}

float range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace tp::Random
