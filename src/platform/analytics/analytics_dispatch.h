#pragma once
// Runs the analytics service's background work on threads of its own and hands each
// result back on the main thread: the work returns a continuation, and the beginFrame
// after the work is done runs it. Nothing is shared between the two but the result.
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "platform/engine/system.h"

namespace tp {

class AnalyticsDispatch : public System {
 public:
  using Continuation = std::function<void()>;
  using Work = std::function<Continuation()>;

  AnalyticsDispatch() = default;
  AnalyticsDispatch(const AnalyticsDispatch&) = delete;
  AnalyticsDispatch& operator=(const AnalyticsDispatch&) = delete;
  // Waits for work still running; its continuations never run.
  ~AnalyticsDispatch() override;

  // Starts `work` on a new thread.
  void run(Work work);
  int pending() const { return static_cast<int>(jobs_.size()); }
  // Runs the continuations of the work that has finished, in the order it was started.
  void beginFrame() override;

 private:
  struct Job {
    std::thread worker;
    std::future<Continuation> result;
  };
  std::vector<Job> jobs_;
};

}  // namespace tp
