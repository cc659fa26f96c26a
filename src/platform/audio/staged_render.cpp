/*
 * Runs queued steps from the front, either within a time budget or to the end.
 */
#include "platform/audio/staged_render.h"

namespace tp::synth {

bool StagedRender::runFor(std::chrono::duration<double> budget) {
  const auto until = std::chrono::steady_clock::now() + budget;
  while (!steps_.empty()) {
    // Taken off the queue before it runs, so a step can itself add more steps.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step();
    if (std::chrono::steady_clock::now() >= until) break;
  }
  return steps_.empty();
}

void StagedRender::runAll() {
  while (!steps_.empty()) {
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step();
  }
}

}  // namespace tp::synth
