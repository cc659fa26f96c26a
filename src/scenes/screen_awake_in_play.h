#pragma once
// Holds the screen on while a game is in play: `inPlay` says when the game itself is
// (not paused, not on one of its panels); an app service's panel over it (the shop, the
// rating, a video) ends play too. Released when the scene goes.
#include <functional>

#include "platform/engine/world.h"

void keepScreenOnWhile(tp::World& world, std::function<bool()> inPlay);
