// What the blocks report, and whether the game lets a press, a lift or a drag go on.
#include <algorithm>

#include "platform/input/input.h"
#include "tower/block_controller.h"
#include "tower/game_controller.h"

bool gameController::BlockMayBePressed(const blockController& block) const {
  return controlStatus == ControlStatus::Waiting && gameStatus == GameStatus::Playing &&
         blockAllowed(block.object()) && allowDrag;
}

void gameController::BlockPressed(blockController& block) { selectedBlock = &block; }

bool gameController::BlockMayBeLifted(const blockController& block) const {
  if (gameStatus != GameStatus::Playing || controlStatus != ControlStatus::Waiting) return false;
  if (selectedBlock.get() != &block) return false;
  return tp::Input::touchCount() == 1 || UsingPC;
}

void gameController::BlockLifted(blockController&) { controlStatus = ControlStatus::MovingBlock; }

bool gameController::BlockMayBeDragged(const blockController& block) const {
  return blockAllowed(block.object()) && selectedBlock.get() == &block;
}

bool gameController::BlockPullCounts() const { return gameStatus == GameStatus::Playing; }

void gameController::BlockPulledOut(blockController&) { TurnFinished(false); }

void gameController::BlockLetGo(blockController&) { controlStatus = ControlStatus::Waiting; }

void gameController::BlockFadedOut(blockController& block) {
  startRoutine(NewSpawnAtTop());
  DestroyMe(&block.object());
}

// A block destroyed by any other way than DestroyMe must not stay listed.
void gameController::BlockGone(blockController& block) { std::erase(allBlocks, &block.object()); }

void gameController::BlockReachedGround() {
  if (gameStatus == GameStatus::Playing) GameOver();
}
