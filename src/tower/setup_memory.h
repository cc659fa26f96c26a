#pragma once
// The tower setup's last choices, kept in the store from one game and one run to the next:
// floors, mode, design, players and the two computer switches.
#include "tower/game_config.h"

namespace setupMemory {

// The stored choices over the defaults of `config` and `design`; each stored value is
// kept within its range (`designs` designs), and a missing one leaves the default.
void recall(gameConfig& config, int& design, int designs);
// Stores the choices of `config` and `design` as the setup shows them now.
void keep(const gameConfig& config, int design);

}  // namespace setupMemory
