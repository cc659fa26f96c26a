/*
 * Steps a coroutine from one wait to the next and builds the waits it suspends on.
 */
#include "platform/engine/routine.h"

#include "platform/engine/world.h"

namespace tp {

void Routine::resume() {
  if (done()) return;
  // Cleared first because the awaiter stores the next wait during the resume.
  handle_.promise().wait = {};
  handle_.resume();
  if (auto e = handle_.promise().error) {
    handle_.promise().error = nullptr;
    std::rethrow_exception(e);
  }
}

RoutineAwaiter nextFrame() { return {RoutineWait{RoutineWait::Kind::Frame, 0, {}}}; }

RoutineAwaiter waitSeconds(float seconds) {
  // The wait is an absolute reading: 0.5 seconds asked for at 10 ends at 10.5.
  return {RoutineWait{RoutineWait::Kind::GameSeconds, World::current().timeExact() + seconds, {}}};
}

RoutineAwaiter waitRealSeconds(float seconds) {
  return {RoutineWait{RoutineWait::Kind::RealSeconds, World::current().realTimeExact() + seconds, {}}};
}

RoutineAwaiter waitUntil(std::function<bool()> condition) {
  return {RoutineWait{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace tp
