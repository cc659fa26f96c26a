/*
 * Adds the platform systems to a test world and converts real seconds into whole frames.
 */
#include "tower/tower_world.h"

#include <cmath>

namespace tower_test {

TowerWorld::TowerWorld()
    : stack(addPlatformSystems(world, PlatformOptions{})),
      physics(*stack.physics),
      input(*stack.input),
      ui(*stack.ui),
      audio(*stack.audio) {}

void TowerWorld::runReal(float seconds) {
  // Rounds, because truncating an inexact quotient could lose a frame.
  world.runFrames(static_cast<int>(std::lround(seconds / tp::World::kHeadlessFrameTime)));
}

}  // namespace tower_test
