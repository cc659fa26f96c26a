// The cost of one 0.02 s physics step of the tower game's tower on the default physics
// settings: while the computer pushes a block out of the lower half of a tower at rest,
// with every block awake (sleeping off: a tower that falls or that the bomb throws
// apart), and asleep.
#include <benchmark/benchmark.h>

#include <memory>

#include "tower_bed_scene.h"

namespace {

using tower_bed::Bed;

constexpr float kStep = tp::World::kFixedDeltaTime;

// A tower at rest, and the middle block of the floor a quarter of the way up held as
// the computer holds the block it pushes.
struct PushSetup {
  explicit PushSetup(int floors) : bed(std::make_unique<Bed>(floors)) {
    // Asleep and past its settling time, as a tower is by the first pull of a game.
    const float settled = towerPhysics().softStep.settlingTime;
    bed->world.runUntil([this, settled] { return bed->tower.asleep() && bed->world.time() >= settled; }, 2000);
    for (const auto& b : bed->tower.blocks())
      if (b.floor == floors / 4 && b.slot == 2) block = b.object;
    auto& body = *block->get<tp::RigidBody>();
    body.setUseGravity(false);
    for (tp::Axis a : {tp::Axis::X, tp::Axis::Y, tp::Axis::Z}) body.freezeRotation(a);
    body.setFrictionOverride(0.0f);
    counter = block->get<tower_bed::ContactCounter>();
  }
  bool free() const { return counter->touching == 0; }
  int awakeBlocks() const {
    int n = 0;
    for (const auto& b : bed->tower.blocks()) n += b.object->get<tp::RigidBody>()->isSleeping() ? 0 : 1;
    return n;
  }
  void stepPushing() {
    block->translate(block->right() * (kStep * tower_bed::kPushSpeed));
    bed->physics.physicsStep(kStep);
  }

  std::unique_ptr<Bed> bed;
  tp::SceneObject* block = nullptr;
  tower_bed::ContactCounter* counter = nullptr;
};

void BM_StepDuringPush(benchmark::State& state) {
  const int floors = static_cast<int>(state.range(0));
  auto setup = std::make_unique<PushSetup>(floors);
  long long pushes = 0, samples = 0, awake = 0, iteration = 0;
  for (auto _ : state) {
    if (++iteration % 16 == 0) {  // sampled, to keep the count out of the timing
      awake += setup->awakeBlocks();
      ++samples;
    }
    if (setup->free()) {
      state.PauseTiming();
      setup = std::make_unique<PushSetup>(floors);
      ++pushes;
      state.ResumeTiming();
    }
    setup->stepPushing();
  }
  state.counters["pushes"] = static_cast<double>(pushes);
  state.counters["awakeBlocks"] = samples ? static_cast<double>(awake) / static_cast<double>(samples) : 0.0;
}
// Each push starts from a new tower built and settled outside the timing, so a short
// minimum time keeps the run to seconds.
BENCHMARK(BM_StepDuringPush)->Arg(12)->Arg(26)->MinTime(0.05)->Unit(benchmark::kMillisecond);

// Every block awake: the solver holds the tower standing while measured.
void BM_StepAllAwake(benchmark::State& state) {
  tp::PhysicsSettings settings = towerPhysics();
  settings.sleeping = false;
  Bed bed(static_cast<int>(state.range(0)), settings);
  bed.run(settings.softStep.settlingTime);
  for (auto _ : state) bed.physics.physicsStep(kStep);
  state.counters["pairs"] = static_cast<double>(bed.physics.touchingPairs());
}
BENCHMARK(BM_StepAllAwake)->Arg(12)->Arg(26)->Unit(benchmark::kMillisecond);

void BM_StepAsleep(benchmark::State& state) {
  Bed bed(static_cast<int>(state.range(0)));
  bed.world.runUntil([&bed] { return bed.tower.asleep(); }, 2000);
  if (!bed.tower.asleep()) state.SkipWithError("the tower did not fall asleep");
  for (auto _ : state) bed.physics.physicsStep(kStep);
  state.counters["pairs"] = static_cast<double>(bed.physics.touchingPairs());
}
BENCHMARK(BM_StepAsleep)->Arg(12)->Arg(26)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
