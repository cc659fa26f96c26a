#pragma once
// Timed routines: C++20 coroutines that the frame loop resumes after a wait.
//
//   tp::Routine Blink() {
//     co_await tp::waitSeconds(0.5f);      // game seconds (time scale applies)
//     co_await tp::waitRealSeconds(1.0f);  // real seconds (time scale ignored)
//     co_await tp::nextFrame();
//   }
//   startRoutine(Blink());  // on a behaviour: the first step runs at once
//
// Routines are resumed once per frame, after the frame ticks. A routine started on a
// behaviour stops when that behaviour's object is destroyed or deactivated.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace tp {

struct RoutineWait {
  enum class Kind { None, Frame, GameSeconds, RealSeconds, Until };
  Kind kind = Kind::None;
  double until = 0;  // game or real clock reading at which the wait is over
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  const RoutineWait& wait() const { return handle_.promise().wait; }
  // Runs the routine to its next wait; rethrows what the routine threw.
  void resume();

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

// Resume in the next frame.
RoutineAwaiter nextFrame();
// Resume once `seconds` of game time have passed (never while the time scale is 0).
RoutineAwaiter waitSeconds(float seconds);
// Resume once `seconds` of real time have passed, whatever the time scale.
RoutineAwaiter waitRealSeconds(float seconds);
// Resume in the first frame in which `condition` holds (tested once per frame).
RoutineAwaiter waitUntil(std::function<bool()> condition);

// A started routine, as returned by Behaviour::startRoutine; used to stop it early.
struct RoutineId {
  unsigned long long value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

}  // namespace tp
