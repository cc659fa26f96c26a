#pragma once
#include "platform/engine/world.h"

// The splash: the app's title over a soft gradient, a little scene of both games (a
// ball on a path, a small block tower, flowers and a burst of confetti) and the
// SplashScreen behaviour that opens "Gameplay".
void buildSplashScene(tp::World& world);
