#pragma once
#include "platform/engine/world.h"
#include "scenes/app_options.h"

inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kGameplayScene = "Gameplay";

// Registers the splash and the "Gameplay" scene of the chosen game.
void registerScenes(tp::World& world, const AppOptions& options);
