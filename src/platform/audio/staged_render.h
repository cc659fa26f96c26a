#pragma once
// A long render cut into short steps run in order, a few each frame within a time budget,
// so it spreads over frames instead of stalling one. Whatever is left runs at once when
// the result is wanted; the result is the same however the steps were spread.
#include <chrono>
#include <deque>
#include <functional>

namespace tp::synth {

class StagedRender {
 public:
  using Step = std::function<void()>;
  void then(Step step) { steps_.push_back(std::move(step)); }
  // Runs steps until `budget` has passed (at least one step) or none is left; true when
  // none is left.
  bool runFor(std::chrono::duration<double> budget);
  void runAll();
  bool done() const { return steps_.empty(); }

 private:
  std::deque<Step> steps_;
};

}  // namespace tp::synth
