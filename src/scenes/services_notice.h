#pragma once
// The short notice's look: a pill in the middle of the screen, on a canvas of its own
// over the game's interface and its service panels; or, given an element that no one
// presses (a panel's title), a pill over that element, clear of the panel's controls.
#include <string>

#include "platform/engine/world.h"
#include "services/short_notice.h"

ShortNotice& placeShortNotice(tp::World& world, tp::SceneObject* over = nullptr);

// A thin line along the top edge of every screen, above the games' bars, saying that progress is not being saved, and
// `why`; it never takes a touch.
void placeUnsavedNotice(tp::World& world, const std::string& why);
