// Frame time of screens a player leaves alone, drawn offscreen as a window draws them:
// a maze level (its ball hovers), the same level with its clock stopped as a pause
// stops it, and a tower game on its pause panel. The GPU is waited for each frame;
// allThreadsCpuMs counts the rasteriser's worker threads too, drawnShare is the share
// of frames that were drawn at all.
#include <sys/resource.h>

#include "headless_app.h"
#include "tower/interface_controller.h"

namespace {

double processCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Offscreen drawing as in a window (the screenshot path only switches it on).
PlatformOptions drawn() {
  PlatformOptions platform;
  platform.screenshotPath = "unused.png";
  return platform;
}

void timeFrames(benchmark::State& state, bench_app::HeadlessApp& app) {
  if (!app.stack.renderer->hasGpu()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  const long long drawnBefore = app.stack.renderer->stats().framesDrawn;
  bench_app::FrameTimes times;
  const double cpuStart = processCpuMs();
  for (auto _ : state)
    times.time([&] {
      app.world.frame();
      app.stack.renderer->finish();
    });
  times.report(state);
  state.counters["allThreadsCpuMs"] = (processCpuMs() - cpuStart) / static_cast<double>(state.iterations());
  state.counters["drawnShare"] =
      static_cast<double>(app.stack.renderer->stats().framesDrawn - drawnBefore) / static_cast<double>(state.iterations());
}

AppOptions mazeOptions() {
  AppOptions options;
  options.seed = 2;
  return options;
}

// A level nobody touches: the ball hovers (an idle animation), so frames change.
void BM_IdleMazeLevel(benchmark::State& state) {
  bench_app::HeadlessApp app(mazeOptions(), drawn());
  app.world.runUntil([&] { return app.world.activeScene() == kGameplayScene; }, 1000);
  app.world.runFrames(240);  // the level's intro has played
  timeFrames(state, app);
}
BENCHMARK(BM_IdleMazeLevel)->Unit(benchmark::kMillisecond)->Iterations(300);

// The same level with its clock stopped, as pausing it does: nothing on it moves.
void BM_StaticMazeScreen(benchmark::State& state) {
  bench_app::HeadlessApp app(mazeOptions(), drawn());
  app.world.runUntil([&] { return app.world.activeScene() == kGameplayScene; }, 1000);
  app.world.runFrames(240);
  tp::Time::setTimeScale(0);
  app.world.runFrames(2);
  timeFrames(state, app);
}
BENCHMARK(BM_StaticMazeScreen)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_PausedTowerScreen(benchmark::State& state) {
  AppOptions options;
  options.game = "tower";
  options.seed = 2;
  bench_app::HeadlessApp app(options, drawn());
  tp::prefs().setInt("TUTORIALDONE", 1);
  app.world.runUntil([&] { return app.world.activeScene() == kGameplayScene; }, 1000);
  app.world.runFrames(30);
  auto* ui = app.world.findWithTag("interfaceController")->get<interfaceController>();
  ui->StartGame(false);
  app.world.runFrames(240);  // the tower has settled
  ui->ShowPanelOptions();
  app.world.runFrames(60);   // the panel has faded in
  timeFrames(state, app);
}
BENCHMARK(BM_PausedTowerScreen)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
