// The maze: the worst generation of the largest grid, and whole headless frames of a
// level in play with the bot swiping.
#include <benchmark/benchmark.h>

#include "headless_app.h"
#include "largest_maze.h"
#include "maze/map_generator.h"
#include "scenes/maze_scene.h"

namespace {

// 16 x 15 (level 60 and beyond) with a path share no walk reaches, so all 20 attempts
// run and the last one stands. Without `layOut` the templates are taken away, so only
// the walks are timed. With `frameAfter` the frame that follows each generation is timed
// instead (it frees the level before and settles the new one).
void timeWorstGeneration(benchmark::State& state, bool layOut, bool frameAfter) {
  AppOptions options;
  options.headless = true;
  bench_app::HeadlessApp app(options);
  mapGenerator* g = &bench_app::largestMaze(app);
  g->minimalSizeMap = 101;
  if (!layOut) g->block = g->colorFloor = g->emptyFloor = nullptr;
  for (auto _ : state) {
    if (frameAfter) state.PauseTiming();
    g->GenerateNewMap();
    if (frameAfter)
      state.ResumeTiming();
    else
      state.PauseTiming();
    app.world.frame();
    if (!frameAfter) state.ResumeTiming();
  }
  state.counters["cells"] = g->sizeX * g->sizeZ;
  state.counters["path_cells"] = g->pathCellCount();
  state.counters["attempts"] = g->attemptCount();
  state.counters["objects"] = static_cast<double>(app.world.objectCount());
}

void BM_WorstMazeGeneration16x15(benchmark::State& state) { timeWorstGeneration(state, true, false); }
BENCHMARK(BM_WorstMazeGeneration16x15)->Unit(benchmark::kMicrosecond);

void BM_FrameAfterWorstMazeGeneration16x15(benchmark::State& state) { timeWorstGeneration(state, true, true); }
BENCHMARK(BM_FrameAfterWorstMazeGeneration16x15)->Unit(benchmark::kMicrosecond);

// The generator's own share of the first figure; the rest is laying out the grid.
void BM_WorstMazeWalks16x15(benchmark::State& state) { timeWorstGeneration(state, false, false); }
BENCHMARK(BM_WorstMazeWalks16x15)->Unit(benchmark::kMicrosecond);

// The bot plays level after level (a level's load and generation included, as a player
// meets them); the frames start once the first level is in play.
void BM_MazeFrameInPlay(benchmark::State& state) {
  AppOptions options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 7;
  bench_app::HeadlessApp app(options);
  app.world.runUntil([&] { return app.world.activeScene() == kGameplayScene; }, 1000);
  app.world.runFrames(120);
  bench_app::FrameTimes times;
  for (auto _ : state) times.time([&] { app.world.frame(); });
  times.report(state);
  nlohmann::json report;
  app.report(report);
  state.counters["levels"] = static_cast<double>(report["levels"].size());
}
BENCHMARK(BM_MazeFrameInPlay)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
