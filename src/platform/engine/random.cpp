#include "platform/engine/random.h"

#include <random>

namespace tp::Random {
namespace {
// At namespace scope, so a draw needs no check that it was made; nothing draws before
// main() runs.
std::mt19937_64 g_engine{std::random_device{}()};
std::mt19937_64& engine() { return g_engine; }
}  // namespace

void seed(std::uint64_t s) { engine().seed(s); }

void seedFromSystem() {
  std::random_device rd;
  engine().seed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
}

std::uint64_t next() { return engine()(); }

float value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1.
  constexpr std::uint64_t kMax = (1u << 24) - 1;
  return static_cast<float>(next() >> 40) / static_cast<float>(kMax);
}

float range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace tp::Random
