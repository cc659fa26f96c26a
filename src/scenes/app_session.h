#pragma once
// One run of the app without its frame loop: made, it has started the log in the data
// directory, opened the saved data and set up the World with its platform systems,
// scenes and splash; finish() ends the run (quit delivered, screenshot and report
// written). The desktop loop and the browser's animation frames both drive world().
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/app/data_dir.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "scenes/app_options.h"
#include "scenes/platform_stack.h"
#include "scenes/saved_data.h"
#include "scenes/scenes.h"

class AppSession {
 public:
  explicit AppSession(const AppOptions& options);
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  tp::World& world() { return *world_; }
  const tp::Renderer& renderer() const { return *stack_.renderer; }
  const AppOptions& options() const { return options_; }
  // The run report: the game, frames, the stored settings and what the bots recorded.
  nlohmann::json report() const;
  // Returns the process exit code.
  int finish();

 private:
  AppOptions options_;
  // Resolved once, for the log and the saved data.
  tp::DataDir dataDir_;
  tp::LogSession log_;
  std::unique_ptr<SavedData> savedData_;
  std::unique_ptr<tp::World> world_;
  PlatformStack stack_;
  ReportWriter gameReport_;
};

// Whether the run goes on: no quit asked and the frame limit not reached.
bool framesLeft(const tp::World& world, const AppOptions& options);
