// A headless frame of the engine core alone: 1,000 objects, each with a behaviour that
// does a little work in its frame and physics ticks. And the whole platform's frame
// (physics, interface, drawing headless) with a fixed active scene beside a growing
// number of inactive objects, which should cost nothing.
#include <benchmark/benchmark.h>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/meshes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "scenes/platform_stack.h"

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

// 200 active boxes (a quarter of them spinning), a camera and a canvas, plus
// `state.range(0)` inactive objects: templates and switched-off panels with the same
// behaviours, some of them tagged, half of them children of an inactive parent.
void BM_FrameBesideInactiveObjects(benchmark::State& state) {
  tp::World world;
  addPlatformSystems(world, PlatformOptions{});
  tp::MeshPtr box = tp::meshes::roundedBox();
  tp::MaterialPtr paint = std::make_shared<tp::Material>();
  tp::SceneObject& cam = world.create("camera");
  cam.add<tp::Camera>();
  cam.setPosition({0, 10, -20});
  cam.lookAt({0, 0, 0});
  world.create("canvas").add<tp::Canvas>();
  for (int i = 0; i < 200; ++i) {
    auto& o = world.create("box");
    o.setTag("box");
    o.setPosition({float(i % 20) - 10, 0, float(i / 20) - 5});
    o.add<tp::MeshRenderer>(box, paint);
    if (i % 4 == 0) o.add<Spinner>();
  }
  tp::SceneObject& shelf = world.create("shelf");
  shelf.setActive(false);
  for (long i = 0; i < state.range(0); ++i) {
    auto& o = world.create("spare", i % 2 ? &shelf : nullptr);
    if (i % 2 == 0) o.setActive(false);
    if (i % 3 == 0) o.setTag("box");
    o.add<tp::MeshRenderer>(box, paint);
    o.add<Spinner>();
  }
  world.frame();
  for (auto _ : state) world.frame();
  state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_FrameBesideInactiveObjects)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
