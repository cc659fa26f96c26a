/*
 * Sets up a run in the constructor and closes it in finish(). The order of the set-up matters: the
 * data directory comes first because the log and the saved data both use it, the random seed and
 * network override are set before the world exists, and the scenes are registered with the saved
 * data's unsavedReason(). framesLeft is the frame loop's condition.
 */
#include "scenes/app_session.h"

#include <iostream>

#include "platform/app/network.h"
#include "platform/app/output_file.h"
#include "platform/engine/log_escape.h"
#include "platform/engine/random.h"
#include "platform/prefs/pref_store.h"
#include "scenes/app_log.h"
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

bool writeReport(const std::string& path, const nlohmann::json& report) {
  // Stored texts are not always valid UTF-8 (a hand-edited store); bad bytes become U+FFFD.
  const std::string text = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (const std::string why = tp::writeWholeFile(path, text); !why.empty()) {
    std::cerr << "twinplay: can't write the report to " << tp::escapeControls(path) << ": " << why << "\n";
    return false;
  }
  return true;
}

}  // namespace

AppSession::AppSession(const AppOptions& options)
    : options_(options),
      dataDir_(tp::resolveDataDir(options.dataDir)),
      log_(appLogOutputs(dataDir_, options.verbose)) {
  // An error with the log file is only warned about; the run goes on.
  if (!log_.fileError().empty()) tp::log::warning(log_.fileError());
  tp::log::info("twinplay starts: " + options.game + (options.headless ? ", headless" : ", in a window"));
  if (options.seed)
    tp::Random::seed(*options.seed);
  else
    tp::Random::seedFromSystem();
  // Any other value, "auto" included, sets no override.
  if (options.network == "on")
    tp::Network::setOverride(tp::Network::Override::On);
  else if (options.network == "off")
    tp::Network::setOverride(tp::Network::Override::Off);
  savedData_ = std::make_unique<SavedData>(dataDir_);

  world_ = std::make_unique<tp::World>();
  PlatformOptions platform;
  platform.headless = options.headless;
  platform.screenshotPath = options.screenshotPath;
  platform.sound = !options.headless;
  if (options.quality == "low") platform.quality = tp::RenderQuality::Low;
  if (options.quality == "high") platform.quality = tp::RenderQuality::High;
  stack_ = addPlatformSystems(*world_, platform);
  gameReport_ = registerScenes(*world_, options, savedData_->unsavedReason());
  world_->loadSceneNow(kSplashScene);
}

// With frames = 3, a count of 2 goes on and a count of 3 stops; any negative value sets no limit.
bool framesLeft(const tp::World& world, const AppOptions& options) {
  return !world.quitRequested() && (options.frames < 0 || world.frameCount() < options.frames);
}

nlohmann::json AppSession::report() const {
  nlohmann::json report;
  report["game"] = options_.game;
  report["frames"] = world_->frameCount();
  report["store"] = storeAsJson();
  // Said on screen as well: the stored settings above were not kept.
  if (const std::string& why = savedData_->unsavedReason(); !why.empty()) report["unsaved"] = why;
  // Called last, on a report that already holds the common entries.
  if (gameReport_) gameReport_(report);
  return report;
}

int AppSession::finish() {
  // The player sees the app close at once; what is saved is saved after.
  stack_.renderer->hideWindow();
  // The quit goes out before report() reads the store, so values written while handling it are in
  // the report.
  world_->deliverAppQuit();
  OwnGames::setOpener({});
  // Either output failing makes the exit code 1, but a failed screenshot doesn't keep the report
  // from being written.
  int code = 0;
  if (!options_.screenshotPath.empty()) {
    if (!stack_.renderer->writeScreenshot(options_.screenshotPath)) code = 1;
  }
  if (!options_.reportPath.empty() && !writeReport(options_.reportPath, report())) code = 1;
  return code;
}
