#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <iterator>

namespace tp::physics_detail {

void ContactTracker::update(std::vector<Pair>& touching, std::vector<Pair>& began, std::vector<Pair>& ended) {
  std::sort(touching.begin(), touching.end());
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  std::set_difference(touching.begin(), touching.end(), touching_.begin(), touching_.end(), std::back_inserter(began));
  std::set_difference(touching_.begin(), touching_.end(), touching.begin(), touching.end(), std::back_inserter(ended));
  touching_.swap(touching);
}

void ContactTracker::removeVolume(std::uint32_t id, std::vector<Pair>& ended) {
  auto gone = [id](Pair p) { return first(p) == id || second(p) == id; };
  std::copy_if(touching_.begin(), touching_.end(), std::back_inserter(ended), gone);
  touching_.erase(std::remove_if(touching_.begin(), touching_.end(), gone), touching_.end());
}

}  // namespace tp::physics_detail
