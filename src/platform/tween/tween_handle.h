#pragma once
// A running value animation, as the code that started it sees it.
#include <memory>

namespace tp {

struct TweenState;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
  // Stops the animation where it is; nothing happens when it is over already.
  void kill();
  // Running: not finished, killed, replaced, or gone with its object.
  bool active() const;

 private:
  std::weak_ptr<TweenState> state_;
};

}  // namespace tp
