// The maze hint: planning the next swipe on the largest grid (16 x 15), over 1,000
// generated grids, from the start and from part-way through a level. The figure that
// matters is the worst case, which must fit in a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "largest_maze.h"
#include "maze/glide_planner.h"

namespace {

constexpr int kGrids = 1000;

struct HintCase {
  std::vector<POS> cells;
  POS ball;
  Direction last;
  std::vector<POS> left;
};

// Grids from the game's own generator (walks only: nothing is laid out), each asked from
// the start and again after the first third of a plan.
std::vector<HintCase> hintCases() {
  AppOptions options;
  options.headless = true;
  bench_app::HeadlessApp app(options);
  mapGenerator* g = &bench_app::largestMaze(app);
  g->block = g->colorFloor = g->emptyFloor = nullptr;
  std::vector<HintCase> cases;
  for (int i = 0; i < kGrids; ++i) {
    g->GenerateNewMap();
    std::vector<POS> every;
    for (const POS& c : g->allPos)
      if (c.done && !(c.x == 1 && c.z == 1)) every.push_back(c);
    cases.push_back({g->allPos, {1, 1}, Direction::None, every});
    const GlidePlanner planner(g->allPos);
    const auto moves = planner.plan(1, 1, Direction::None);
    POS at{1, 1};
    Direction last = Direction::None;
    std::vector<POS> left = every;
    for (std::size_t m = 0; m < moves.size() / 3; ++m) {
      const GlidePlanner::Glide glide = planner.glide(at.x, at.z, moves[m]);
      const GridStep s = stepOf(moves[m]);
      for (std::size_t k = 1; k <= glide.entered.size(); ++k)
        std::erase_if(left, [&](const POS& c) {
          return c.x == at.x + s.dx * static_cast<int>(k) && c.z == at.z + s.dz * static_cast<int>(k);
        });
      at = POS(glide.x, glide.z);
      last = moves[m];
    }
    cases.push_back({g->allPos, at, last, left});
  }
  return cases;
}

void BM_HintOnTheLargestGrid(benchmark::State& state) {
  static const std::vector<HintCase> cases = hintCases();
  double worst = 0, total = 0;
  std::size_t asked = 0, answered = 0;
  for (auto _ : state) {
    for (const HintCase& c : cases) {
      const auto t0 = std::chrono::steady_clock::now();
      const GlidePlanner planner(c.cells);
      const auto moves = planner.planCrossing(c.ball.x, c.ball.z, c.last, c.left);
      benchmark::DoNotOptimize(moves.data());
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      worst = std::max(worst, us);
      total += us;
      ++asked;
      if (!moves.empty()) ++answered;
    }
  }
  state.counters["worst_us"] = worst;
  state.counters["mean_us"] = total / static_cast<double>(asked);
  state.counters["answered"] = static_cast<double>(answered) / static_cast<double>(asked);
}
BENCHMARK(BM_HintOnTheLargestGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
