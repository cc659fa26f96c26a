#pragma once
// A random stream of its own, apart from the global generator: the same seed gives the
// same draws on every machine, library and build (the browser's included), so a maze or
// a tower that someone else plays can be made again from its seed alone.
#include <cstdint>

#include "platform/engine/random.h"

namespace tp {

class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed) : state_(seed) {}

  // One 64-bit draw (splitmix64: a counter through a fixed integer mix).
  std::uint64_t next();
  // Uniform integer in [lo, hi): the upper bound excluded; hi <= lo gives lo.
  int range(int lo, int hi) {
    return Random::rangeOf([this] { return next(); }, lo, hi);
  }
  // Uniform real in [0, 1], both ends included (24 bits of a draw).
  float value();

 private:
  std::uint64_t state_;
};

// A 64-bit value mixed so that near inputs (days in a row, seeds 1, 2, 3) give unrelated
// outputs: the step of RandomStream alone.
std::uint64_t mixBits(std::uint64_t value);

}  // namespace tp
