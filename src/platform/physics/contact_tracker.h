#pragma once
// Which pairs of volumes touch from one step to the next, and so which began and ended.
#include <cstdint>
#include <utility>
#include <vector>

namespace tp::physics_detail {

class ContactTracker {
 public:
  using Pair = std::uint64_t;
  static Pair pair(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<Pair>(a) << 32) | b;
  }
  static std::uint32_t first(Pair p) { return static_cast<std::uint32_t>(p >> 32); }
  static std::uint32_t second(Pair p) { return static_cast<std::uint32_t>(p); }

  // `touching`: the pairs touching after a step, in any order, repeats allowed (it is
  // sorted in place). Appends the pairs that began and those that ended.
  void update(std::vector<Pair>& touching, std::vector<Pair>& began, std::vector<Pair>& ended);
  // A volume leaves: its pairs are dropped and appended to `ended`.
  void removeVolume(std::uint32_t id, std::vector<Pair>& ended);
  std::size_t size() const { return touching_.size(); }

 private:
  std::vector<Pair> touching_;  // sorted, unique
};

}  // namespace tp::physics_detail
