/*
 * Compares the sorted set of touching pairs with that of the previous step to find what began and
 * what ended. A partner list per volume, kept in step with those changes, lets a volume leave
 * without a search through all pairs. Pairs ended that way wait in dropped_ until the next
 * update() takes them out of the old set.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <iterator>

namespace tp::physics_detail {

void ContactTracker::update(std::vector<Pair>& touching, std::vector<Pair>& began, std::vector<Pair>& ended) {
  if (!dropped_.empty()) {
    // removeVolume() has already reported these ends; left in the old set, they would be reported
    // again.
    std::erase_if(touching_, [this](Pair p) { return dropped_.count(p) != 0; });
    dropped_.clear();
  }
  std::sort(touching.begin(), touching.end());
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  const std::size_t began0 = began.size(), ended0 = ended.size();
  // Both sets must be sorted and free of repeats here. With {A, B} before and {B, C} now, C began
  // and A ended.
  std::set_difference(touching.begin(), touching.end(), touching_.begin(), touching_.end(), std::back_inserter(began));
  std::set_difference(touching_.begin(), touching_.end(), touching.begin(), touching.end(), std::back_inserter(ended));
  // Keeps the new set; the caller's vector is left with the old one.
  touching_.swap(touching);
  // Only the changes: a tower at rest costs nothing here.
  for (std::size_t i = began0; i < began.size(); ++i) {
    partners_[first(began[i])].push_back(second(began[i]));
    partners_[second(began[i])].push_back(first(began[i]));
  }
  for (std::size_t i = ended0; i < ended.size(); ++i) {
    unlink(first(ended[i]), second(ended[i]));
    unlink(second(ended[i]), first(ended[i]));
  }
}

void ContactTracker::unlink(std::uint32_t id, std::uint32_t other) {
  auto it = partners_.find(id);
  if (it == partners_.end()) return;
  std::erase(it->second, other);
  // Empty lists are erased, so a volume that touches nothing has no entry.
  if (it->second.empty()) partners_.erase(it);
}

void ContactTracker::removeVolume(std::uint32_t id, std::vector<Pair>& ended) {
  auto it = partners_.find(id);
  if (it == partners_.end()) return;
  // The list is taken out of the map first, so the loop does not walk a list that is being
  // changed.
  std::vector<std::uint32_t> others = std::move(it->second);
  partners_.erase(it);
  std::sort(others.begin(), others.end());  // ends in pair order, as update() gives them
  for (std::uint32_t other : others) {
    const Pair p = pair(id, other);
    dropped_.insert(p);
    ended.push_back(p);
    unlink(other, id);
  }
}

}  // namespace tp::physics_detail
