#include <string>

#include "platform/analytics/analytics_dispatch.h"
#include "platform/engine/log.h"

namespace tp {

// A page has one thread: the work runs at once and its continuation, as on the desktop,
// waits for the next frame's beginFrame.
AnalyticsDispatch::~AnalyticsDispatch() = default;

void AnalyticsDispatch::run(Work work) {
  std::packaged_task<Continuation()> task(std::move(work));
  Job job;
  job.result = task.get_future();
  task();  // a failure waits in the result, as a worker thread's would
  jobs_.push_back(std::move(job));
}

void AnalyticsDispatch::beginFrame() {
  // Taken first, so that a continuation may start more work for the next frame.
  std::vector<Job> done = std::move(jobs_);
  jobs_.clear();
  for (Job& job : done) {
    Continuation next;
    try {
      next = job.result.get();
    } catch (const std::exception& e) {
      log::error(std::string("analytics: background work failed: ") + e.what());
    }
    if (next) next();
  }
}

}  // namespace tp
