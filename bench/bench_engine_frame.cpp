// A headless frame of the engine core alone: 1,000 objects, each with a behaviour that
// does a little work in its frame and physics ticks.
#include <benchmark/benchmark.h>

#include "platform/engine/world.h"

namespace {

struct Spinner : tp::BehaviourOf<Spinner> {
  float angle = 0;
  void frameTick() override {
    angle += 90.0f * tp::Time::deltaTime();
    object().setLocalEulerAngles({0, angle, 0});
  }
  void physicsTick() override { angle += 0.001f; }
};

void BM_HeadlessFrame1000Objects(benchmark::State& state) {
  tp::World world;
  tp::SceneObject& root = world.create("root");
  for (int i = 0; i < 1000; ++i) {
    auto& o = world.create("o" + std::to_string(i), i % 10 == 0 ? nullptr : &root);
    o.add<Spinner>();
  }
  world.frame();
  for (auto _ : state) world.frame();
  state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_HeadlessFrame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
