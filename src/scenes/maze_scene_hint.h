#pragma once
// The maze's next-move hint: its button below the maze (shown while the level is in
// play), the path it draws over the maze and the panel it shows when the colour cells
// left can no longer all be reached.
#include "platform/engine/world.h"

class mapGenerator;
class controls;
class NextMoveHint;

NextMoveHint& buildMoveHint(tp::World& world, mapGenerator& mg, controls& input);
