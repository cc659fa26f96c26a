#pragma once
#include <functional>
#include <string>
#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "scenes/app_options.h"

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kGameplayScene = "Gameplay";

// What a run's games add to the run report ("levels" of the maze bot, "games" of the
// tower bot).
using ReportWriter = std::function<void(nlohmann::json& report)>;

// Registers the splash and the "Gameplay" scene of the chosen game. With an
// `unsavedReason`, every scene says on screen that progress is not being saved and why.
ReportWriter registerScenes(tp::World& world, const AppOptions& options, const std::string& unsavedReason = {});
