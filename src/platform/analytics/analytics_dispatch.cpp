/*
 * Gives each piece of work a thread and a promise, then polls the futures once a frame and calls
 * the finished continuations on the thread that runs beginFrame. An exception in the work travels
 * through the same future and is logged there.
 */
#include "platform/analytics/analytics_dispatch.h"

#include <chrono>
#include <exception>
#include <string>

#include "platform/engine/log.h"

namespace tp {

AnalyticsDispatch::~AnalyticsDispatch() {
  for (Job& job : jobs_)
    if (job.worker.joinable()) job.worker.join();
}

void AnalyticsDispatch::run(Work work) {
  std::promise<Continuation> promise;
  Job job;
  job.result = promise.get_future();
  job.worker = std::thread([work = std::move(work), promise = std::move(promise)]() mutable {
    try {
      promise.set_value(work());
    } catch (...) {
      promise.set_exception(std::current_exception());
    }
  });
  jobs_.push_back(std::move(job));
}

void AnalyticsDispatch::beginFrame() {
  std::vector<Continuation> ready;
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    // A zero wait only polls, so unfinished work doesn't hold up the frame.
    if (it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    it->worker.join();
    // get() rethrows what the work threw; the job is erased either way.
    try {
      ready.push_back(it->result.get());
    } catch (const std::exception& e) {
      log::error(std::string("analytics: background work failed: ") + e.what());
    }
    it = jobs_.erase(it);
  }
  // After the list is settled, so that a continuation may start more work.
  for (const Continuation& next : ready)
    if (next) next();
}

}  // namespace tp
