#pragma once
// The tower scene's side of a friend's challenge: when SpecialPlay holds a tower
// challenge the scene builds the sender's tower (floors, mode, design and seed), lets the
// friend play it alone (the computer takes no turn, nothing pays) and shows both results
// at the fall. A normal game gets CHALLENGE A FRIEND on its finish panel.
#include <functional>

#include "platform/engine/world.h"

class interfaceController;
class gameController;

void buildTowerSpecialPlay(tp::World& world, interfaceController& ui, gameController& gc,
                           const std::function<void()>& backToChoice);
