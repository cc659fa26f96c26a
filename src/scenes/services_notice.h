#pragma once
// The short notice's look: a pill in the middle of the screen, on a canvas of its own
// over the game's interface and its service panels.
#include "platform/engine/world.h"
#include "services/short_notice.h"

ShortNotice& placeShortNotice(tp::World& world);
