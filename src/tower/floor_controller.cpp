#include "tower/floor_controller.h"

#include "tower/block_controller.h"

void floorController::contactBegin(tp::SceneObject& other) {
  if (!listener || !other.compareTag("block")) return;
  const auto* block = other.get<blockController>();
  // Discarded blocks and blocks just let go by a player don't count.
  if (block && (block->falling || block->fallingWrong)) return;
  listener->BlockReachedGround();
}
