#include "scenes/app.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/render/frame_pacer.h"
#include "scenes/app_session.h"

namespace {

// Headless frames are a fixed 1/60 s and run as fast as they can; a window's frames
// take the time they really took, paced to the display's refresh rate.
void runFrames(tp::World& world, const AppOptions& options, const tp::Renderer& renderer) {
  if (options.headless) {
    while (framesLeft(world, options)) world.frame(tp::World::kHeadlessFrameTime);
    return;
  }
  using clock = tp::FramePacer::Clock;
  tp::FramePacer pacer;
  auto last = clock::now();
  while (framesLeft(world, options)) {
    auto now = clock::now();
    world.frame(std::chrono::duration<float>(now - last).count());
    last = now;
    if (world.quitRequested()) break;  // no wait for a frame that will not come
    std::this_thread::sleep_until(pacer.nextFrameAt(clock::now(), renderer.refreshRate()));
  }
}

}  // namespace

int runApp(const AppOptions& options) {
  // A file-size limit must fail the write that meets it, which the stores handle,
  // rather than end the process.
  std::signal(SIGXFSZ, SIG_IGN);
  AppSession session(options);
  runFrames(session.world(), options, session.renderer());
  return session.finish();
}
