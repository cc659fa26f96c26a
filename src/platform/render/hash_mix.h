#pragma once
// A running hash of raw bytes, mixed eight at a time: cheap keys that tell whether what
// a map was drawn from has changed.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tp {

class HashMix {
 public:
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      mix(word);
    }
    if (i == size) return;
    // The rest, with its length, so that trailing zero bytes still count.
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, size - i);
    mix(word ^ (static_cast<std::uint64_t>(size - i) << 56));
  }
  std::uint64_t value() const { return h_; }

 private:
  void mix(std::uint64_t word) {
    h_ = (h_ ^ word) * 0x9e3779b97f4a7c15ull;
    h_ ^= h_ >> 29;
  }
  std::uint64_t h_ = 1469598103934665603ull;
};

}  // namespace tp
