#pragma once
// A running FNV-1a hash of raw bytes: cheap keys that tell whether what a map was drawn
// from has changed.
#include <cstddef>
#include <cstdint>

namespace tp {

class HashMix {
 public:
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h_ = (h_ ^ bytes[i]) * 1099511628211ull;
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 1469598103934665603ull;
};

}  // namespace tp
