#include "tower/floor_controller.h"

#include "tower/block_controller.h"
#include "tower/game_controller.h"

void floorController::created() {
  if (tp::SceneObject* g = tp::findWithTag("GameController")) gc = g->get<gameController>();
}

void floorController::contactBegin(tp::SceneObject& other) {
  if (!gc || !other.compareTag("block")) return;
  const auto* block = other.get<blockController>();
  // Discarded blocks and blocks just let go by a player don't count.
  if (block && (block->falling || block->fallingWrong)) return;
  if (gc->gameStatus == GameStatus::Playing) gc->GameOver();
}
