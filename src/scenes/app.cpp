#include "scenes/app.h"

#include <chrono>
#include <thread>

#include "scenes/app_session.h"

namespace {

// Headless frames are a fixed 1/60 s and run as fast as they can; a window's frames
// take the time they really took, paced to at most 60 a second when vsync is not there.
void runFrames(tp::World& world, const AppOptions& options) {
  if (options.headless) {
    while (framesLeft(world, options)) world.frame(tp::World::kHeadlessFrameTime);
    return;
  }
  using clock = std::chrono::steady_clock;
  constexpr auto kShortestFrame = std::chrono::microseconds(16'667);
  auto last = clock::now();
  while (framesLeft(world, options)) {
    auto now = clock::now();
    world.frame(std::chrono::duration<float>(now - last).count());
    last = now;
    auto spent = clock::now() - now;
    if (spent < kShortestFrame) std::this_thread::sleep_for(kShortestFrame - spent);
  }
}

}  // namespace

int runApp(const AppOptions& options) {
  AppSession session(options);
  runFrames(session.world(), options);
  return session.finish();
}
