#pragma once
// Which pairs of volumes touch from one step to the next, and so which began and ended.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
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
  // A volume leaves: its pairs are dropped and appended to `ended`. Costs what the
  // volume touches, not what the world holds: a whole level leaves at once.
  void removeVolume(std::uint32_t id, std::vector<Pair>& ended);
  std::size_t size() const { return touching_.size() - dropped_.size(); }

 private:
  void unlink(std::uint32_t id, std::uint32_t other);

  std::vector<Pair> touching_;                 // sorted, unique; may still hold dropped pairs
  std::unordered_set<Pair> dropped_;           // pairs of volumes that left since the last update
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> partners_;  // of each touching volume
};

}  // namespace tp::physics_detail
