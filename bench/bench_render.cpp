// Frame time of drawing 300 lit rounded boxes (a tower of 100 floors of three) at
// 540 x 960 into the headless offscreen context, waiting for the GPU each frame.
// Arguments: shadow map size, ambient occlusion on (1) or off (0), MSAA samples, and
// whether the camera orbits (every frame then redraws the shadow and height maps; a
// still scene keeps them). allThreadsCpuMs counts the rasteriser's worker threads too.
// Then frames of the two games drawn at 540 x 960, on the high and the low setting,
// patched where little changed or drawn whole: the maze with the bot swiping, and a
// 26-floor tower with the bot playing the computer.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "headless_app.h"

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/renderer.h"

namespace {

// CPU time of every thread of the process: the software rasteriser works on many
// threads, so this shows the work a frame takes whatever else runs on the machine.
double processCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

const tp::Color kPalette[] = {tp::Color::hex(0xf7a8c4), tp::Color::hex(0x9fe3c9), tp::Color::hex(0xa9d6f5),
                              tp::Color::hex(0xfbe7a1), tp::Color::hex(0xc9b8f5), tp::Color::hex(0xffc8a8)};

void buildTower(tp::World& world) {
  tp::SceneObject& cam = world.create("Camera");
  cam.setTag("MainCamera");
  cam.add<tp::Camera>().clear = tp::CameraClear::Gradient;
  cam.setPosition({-13, 9, -13});
  cam.setEulerAngles({15, 45, 0});
  world.create("Sun").add<tp::Light>().object().setEulerAngles({50, -30, 0});
  world.create("Ground").add<tp::MeshRenderer>(tp::meshes::plane({40, 40}), tp::makeMaterial(tp::Color::hex(0xf3ede4)));
  const tp::Vec3 scale{3 * 0.5f, 0.3f, 0.5f};
  tp::meshes::RoundedBoxShape shape;
  shape.displayScale = scale;
  tp::MeshPtr mesh = tp::meshes::roundedBox(shape);
  std::vector<tp::MaterialPtr> materials;
  for (tp::Color c : kPalette) materials.push_back(tp::makeMaterial(c));
  for (int floor = 0; floor < 100; ++floor)
    for (int k = 0; k < 3; ++k) {
      tp::SceneObject& block = world.create("Block");
      float across = (static_cast<float>(k) - 1) * 0.5f;
      bool turned = floor % 2 == 1;
      block.setPosition({turned ? 0 : across, 0.15f + 0.3f * static_cast<float>(floor), turned ? across : 0});
      block.setEulerAngles({0, turned ? 0.0f : 90.0f, 0});
      block.setLocalScale(scale);
      block.add<tp::MeshRenderer>(mesh, materials[(floor * 3 + k) % 6]);
    }
}

void BM_Draw300LitBoxes(benchmark::State& state) {
  tp::World world;
  tp::RendererOptions options{.headless = true, .screenshotPath = "bench.png"};
  options.shadowMapSize = static_cast<int>(state.range(0));
  options.ambientOcclusion = state.range(1) ? 0.5f : 0.0f;
  options.msaaSamples = static_cast<int>(state.range(2));
  auto& renderer = world.addSystem<tp::Renderer>(options);
  if (!renderer.hasGpu()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  buildTower(world);
  tp::SceneObject* camera = world.findWithTag("MainCamera");
  // A still scene is redrawn for its ground's colour, which leaves the maps as they are
  // (an unchanged frame would not be drawn at all).
  tp::Material& ground = world.find("Ground")->get<tp::MeshRenderer>()->material();
  bool orbit = state.range(3) != 0;
  world.frame();
  renderer.finish();
  double cpuStart = processCpuMs();
  for (auto _ : state) {
    if (orbit) camera->rotateAround({0, 0, 0}, tp::Vec3::up(), 0.5f);
    else ground.color.r = ground.color.r > 0.9f ? 0.9f : 0.95f;
    world.frame();
    renderer.finish();
  }
  state.counters["allThreadsCpuMs"] = (processCpuMs() - cpuStart) / static_cast<double>(state.iterations());
  state.counters["visible"] = renderer.stats().visibleRenderers;
  state.counters["draws"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_Draw300LitBoxes)
    ->ArgNames({"shadow", "ao", "msaa", "orbit"})
    ->Args({1024, 1, 0, 1})  // the defaults on a software rasteriser
    ->Args({1024, 1, 0, 0})
    ->Args({1024, 1, 4, 1})
    ->Args({1024, 0, 0, 1})
    ->Args({0, 1, 0, 1})
    ->Args({0, 0, 0, 1})
    ->Unit(benchmark::kMillisecond);

// The app's frames drawn offscreen, as a window would show them: the game in play,
// its interface and the renderer's defaults.
void timeGameFrames(benchmark::State& state, AppOptions options) {
  options.headless = true;
  options.autoplay = true;
  PlatformOptions platform;
  platform.screenshotPath = "bench.png";
  platform.quality = state.range(0) ? tp::RenderQuality::High : tp::RenderQuality::Low;
  bench_app::HeadlessApp app(options, platform);
  tp::Renderer& renderer = *app.stack.renderer;
  if (!renderer.hasGpu()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  renderer.setPatchScenes(state.range(1) != 0);
  app.world.runUntil([&] { return app.world.activeScene() == kGameplayScene; }, 1000);
  app.world.runFrames(240);
  renderer.finish();
  const tp::RenderStats before = renderer.stats();
  double cpuStart = processCpuMs();
  for (auto _ : state) {
    app.world.frame();
    renderer.finish();
  }
  state.counters["allThreadsCpuMs"] = (processCpuMs() - cpuStart) / static_cast<double>(state.iterations());
  state.counters["draws"] = renderer.stats().drawCalls;
  // How many frames drew only what changed, and how much of the screen that was.
  const tp::RenderStats& after = renderer.stats();
  const auto patched = static_cast<double>(after.scenesPatched - before.scenesPatched);
  state.counters["patchedFrames"] = patched / static_cast<double>(state.iterations());
  state.counters["patchedShare"] =
      patched > 0 ? static_cast<double>(after.pixelsPatched - before.pixelsPatched) / patched / (540.0 * 960.0) : 0;
}

// high: the high setting (ambient occlusion) or the low one; patch: frames where little
// changed draw only that part again (the default), or every frame is drawn whole.
void gameFrameArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"high", "patch"})->Args({1, 1})->Args({1, 0})->Args({0, 1});
  b->Unit(benchmark::kMillisecond)->Iterations(200);
}

void BM_MazeFrame540x960(benchmark::State& state) {
  AppOptions options;
  options.seed = 7;
  timeGameFrames(state, options);
}
BENCHMARK(BM_MazeFrame540x960)->Apply(gameFrameArgs);

void BM_TowerFrame540x960(benchmark::State& state) {
  AppOptions options;
  options.game = "tower";
  options.games = 1000;
  options.floors = 26;
  options.seed = 3;
  timeGameFrames(state, options);
}
BENCHMARK(BM_TowerFrame540x960)->Apply(gameFrameArgs);

}  // namespace

BENCHMARK_MAIN();
