// Building the tower, refreshing the scene for a new configuration, starting a game.
#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "platform/engine/random.h"
#include "platform/render/mesh_renderer.h"
#include "tower/block_controller.h"
#include "tower/cam_controller.h"
#include "tower/game_controller.h"
#include "tower/tower_layout.h"

float gameController::floorHeight() const { return blockObj ? blockObj->localScale().y : 1.0f; }

float gameController::blockPitch() const { return blockObj ? blockObj->localScale().z : 1.0f; }

// Slots run from 0 to 2 but floorPos counts from 1, so the middle block is floorPos 2, as
// cpuMayTake expects. The block is turned by the current orientation, so callers must flip that
// between floors.
void gameController::placeBlock(int k, int floor) {
  const towerLayout::Placement p = towerLayout::slot(orientation, k, floor, blockPitch(), floorHeight());
  tp::SceneObject& block = tp::instantiate(*blockObj, p.position, p.rotation);
  allBlocks.push_back(&block);
  if (auto* b = block.get<blockController>()) {
    b->floorIndex = floor;
    b->floorPos = k + 1;
    b->listener = this;
  }
}

void gameController::createTower() {
  allBlocks.clear();
  if (!blockObj) return;
  int n = Core::Config.initFloors;
  if (n < 1) n = 12;
  const float h = floorHeight();
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < 3; ++k) placeBlock(k, i);
    orientation = towerLayout::flip(orientation);
    maxHeightAllowedToMove = towerLayout::lockHeight(i, h);
  }
  // The loop's last flip leaves orientation ready for the row laid on top: 12 floors fill indexes
  // 0 to 11, and 12 is the next one.
  floorsReached = n;
}

void gameController::RefreshInitialScene(tp::MaterialPtr blockMatF1, tp::MaterialPtr blockMatF2,
                                         tp::MaterialPtr blockMatF3) {
  if (!blockMatF1) blockMatF1 = defaultDesign[0];
  if (!blockMatF2) blockMatF2 = defaultDesign[1];
  if (!blockMatF3) blockMatF3 = defaultDesign[2];

  const int mode = static_cast<int>(Core::Config.mode);
  for (std::size_t j = 0; j < floorsModes.size(); ++j)
    if (floorsModes[j]) floorsModes[j]->setActive(static_cast<int>(j) == mode);

  // The old blocks go before createTower runs; a search by tag made after it would take the new
  // tower too.
  for (tp::SceneObject* block : tp::findAllWithTag("block")) tp::destroy(*block);

  if (blockMatF1 && blockMatF2 && blockMatF3 && blockObj) {
    const tp::MaterialPtr byPair[3] = {blockMatF1, blockMatF2, blockMatF3};
    for (int face = 0; face < 6; ++face) {
      tp::SceneObject* f = blockObj->findChild(blockController::kFaceNames[face]);
      if (!f) continue;
      // Faces come in pairs: 0 and 1 take F1, 2 and 3 take F2, 4 and 5 take F3. The template is
      // dressed before createTower so that the clones come out in the new design.
      if (auto* r = f->get<tp::MeshRenderer>()) r->setSharedMaterial(byPair[face / 2]);
    }
  }
  createTower();
}

void gameController::InitNewGame() {
  // Only the bomb draws: a classic game takes nothing of the global generator.
  const bool bomb = Core::Config.mode == gameMode::Boom;
  // value_or has its argument evaluated first, so a Boom game advances the global generator even
  // when a seed is given.
  gameSeed = seedForNextGame.value_or(bomb ? static_cast<std::uint32_t>(tp::Random::next()) : 0u);
  // Replaying a seed needs the draws in the same order: the bomb's time first, then one strength
  // per block in the blast.
  draws_.emplace(gameSeed);
  if (Core::Config.mode == gameMode::Boom)
    explodeOn = tp::Time::time() + static_cast<float>(draws_->range(minGameTime, maxGameTime));
  else
    explodeOn = -1;
  gameStatus = GameStatus::Playing;
  player = 1;
  // Must come before resetGameRecord, which sizes seatPulls by the number of players.
  if (Core::Config.players == 1 && !Core::Config.playAlone) Core::Config.players = 2;
  blocksDiscard = 0;
  resetGameRecord();
  qtyInRow = 0;
  ticTacDone = false;
  floorsReached = Core::Config.initFloors;
  // Every game opens on its own tower as the first one does, whatever the last one left.
  if (rig) rig->Reframe();
}

void gameController::DestroyMe(tp::SceneObject* obj) {
  if (!obj) return;
  auto it = std::find(allBlocks.begin(), allBlocks.end(), obj);
  if (it != allBlocks.end()) allBlocks.erase(it);
  tp::destroy(*obj);
}
