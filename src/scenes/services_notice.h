#pragma once
// The short notice's look: a pill in the middle of the screen, on a canvas of its own
// over the game's interface and its service panels; or, given an element that no one
// presses (a panel's title), a pill over that element, clear of the panel's controls.
#include "platform/engine/world.h"
#include "services/short_notice.h"

ShortNotice& placeShortNotice(tp::World& world, tp::SceneObject* over = nullptr);
