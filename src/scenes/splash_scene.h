#pragma once
#include <functional>

#include "platform/engine/world.h"
#include "services/own_games.h"

struct SplashOptions {
  // Opens a game when its name is tapped.
  std::function<void(OwnGames::Game)> openGame;
  // Back from a game to choose another: nothing opens by itself.
  bool waitForChoice = false;
};

// The splash and game choice: the app's title over a soft gradient, a little scene of
// both games (a ball on a path, a small block tower, flowers and a burst of confetti),
// a button for each game, and the SplashScreen behaviour that opens "Gameplay".
void buildSplashScene(tp::World& world, const SplashOptions& options = {});
