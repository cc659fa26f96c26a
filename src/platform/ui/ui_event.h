#pragma once
// A list of callbacks that an element calls when something happens to it (a click, a
// switch flipped). Calls run on a copy of the list, so a callback may add or clear
// listeners without disturbing the call in progress.
#include <functional>
#include <utility>
#include <vector>

namespace tp {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void add(Listener listener) { listeners_.push_back(std::move(listener)); }
  void clear() { listeners_.clear(); }
  std::size_t size() const { return listeners_.size(); }
  bool empty() const { return listeners_.empty(); }

  void invoke(Args... args) const {
    const std::vector<Listener> calls = listeners_;
    for (const Listener& call : calls)
      if (call) call(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace tp
