#include "scenes/app.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>
#include <nlohmann/json.hpp>

#include "platform/app/network.h"
#include "platform/app/output_file.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/frame_pacer.h"
#include "scenes/app_log.h"
#include "scenes/platform_stack.h"
#include "scenes/saved_data.h"
#include "scenes/scenes.h"
#include "services/own_games.h"

namespace {

nlohmann::json storeAsJson() {
  nlohmann::json store = nlohmann::json::object();
  for (const auto& entry : tp::prefs().entries()) {
    if (entry.isInt)
      store[entry.key] = entry.intValue;
    else
      store[entry.key] = entry.text;
  }
  return store;
}

bool writeReport(const AppOptions& options, const tp::World& world, const ReportWriter& games) {
  const tp::OutputFile file(options.reportPath);
  nlohmann::json report;
  report["game"] = options.game;
  report["frames"] = world.frameCount();
  report["store"] = storeAsJson();
  if (games) games(report);
  std::ofstream out(options.reportPath, std::ios::trunc);
  // Stored texts are not always valid UTF-8 (a hand-edited store); bad bytes become U+FFFD.
  out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  out.close();
  if (!out) {
    std::cerr << "twinplay: can't write the report to " << options.reportPath << "\n";
    return false;
  }
  file.written();
  return true;
}

bool framesLeft(const tp::World& world, const AppOptions& options) {
  return !world.quitRequested() && (options.frames < 0 || world.frameCount() < options.frames);
}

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
    std::this_thread::sleep_until(pacer.nextFrameAt(clock::now(), renderer.refreshRate()));
  }
}

}  // namespace

int runApp(const AppOptions& options) {
  const tp::DataDir dataDir = tp::resolveDataDir(options.dataDir);
  tp::LogSession log(appLogOutputs(dataDir, options.verbose));
  if (!log.fileError().empty()) tp::log::warning(log.fileError());
  tp::log::info("twinplay starts: " + options.game + (options.headless ? ", headless" : ", in a window"));
  if (options.seed)
    tp::Random::seed(*options.seed);
  else
    tp::Random::seedFromSystem();
  if (options.network == "on")
    tp::Network::setOverride(tp::Network::Override::On);
  else if (options.network == "off")
    tp::Network::setOverride(tp::Network::Override::Off);
  // A file-size limit must fail the write that meets it, which the stores handle,
  // rather than end the process.
  std::signal(SIGXFSZ, SIG_IGN);
  SavedData savedData(dataDir);

  tp::World world;
  PlatformOptions platform;
  platform.headless = options.headless;
  platform.screenshotPath = options.screenshotPath;
  platform.sound = !options.headless;
  if (options.quality == "low") platform.quality = tp::RenderQuality::Low;
  if (options.quality == "high") platform.quality = tp::RenderQuality::High;
  PlatformStack stack = addPlatformSystems(world, platform);
  ReportWriter gameReport = registerScenes(world, options);
  world.loadSceneNow(kSplashScene);
  runFrames(world, options, *stack.renderer);
  world.deliverAppQuit();
  OwnGames::setOpener({});

  int code = 0;
  if (!options.screenshotPath.empty()) {
    const tp::OutputFile screenshot(options.screenshotPath);
    if (stack.renderer->writeScreenshot(options.screenshotPath))
      screenshot.written();
    else
      code = 1;
  }
  if (!options.reportPath.empty() && !writeReport(options, world, gameReport)) code = 1;
  return code;
}
