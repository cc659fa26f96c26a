// Whole headless frames of a 26-floor tower game in play: the bot (player 1, through
// the pointer) against the computer (player 2), game after game.
#include <benchmark/benchmark.h>

#include "headless_app.h"

namespace {

void BM_TowerFrameInPlay26Floors(benchmark::State& state) {
  AppOptions options;
  options.game = "tower";
  options.headless = true;
  options.autoplay = true;
  options.games = 1000;
  options.floors = 26;
  options.mode = "classic";
  options.seed = 3;
  bench_app::HeadlessApp app(options);
  app.world.runUntil([&] { return app.world.activeScene() == kGameplayScene; }, 1000);
  app.world.runFrames(300);
  bench_app::FrameTimes times;
  for (auto _ : state) times.time([&] { app.world.frame(); });
  times.report(state);
  nlohmann::json report;
  app.report(report);
  state.counters["games"] = static_cast<double>(report["games"].size());
}
BENCHMARK(BM_TowerFrameInPlay26Floors)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
