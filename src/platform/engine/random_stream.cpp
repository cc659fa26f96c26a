/*
 * Adds a fixed odd step to a counter, wrapping at 64 bits, and mixes the result.
 */
#include "platform/engine/random_stream.h"

namespace tp {

std::uint64_t mixBits(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t RandomStream::next() {
  state_ += 0x9e3779b97f4a7c15ULL;
  return mixBits(state_);
}

float RandomStream::value() {
  constexpr std::uint64_t kMax = (1u << 24) - 1;
  // The top 24 bits, which a float holds exactly.
  return static_cast<float>(next() >> 40) / static_cast<float>(kMax);
}

}  // namespace tp
