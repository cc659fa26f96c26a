// Turns, sounds and music, the bomb, laying blocks on top, and the end of a game.
#include "core/core.h"
#include "core/saturating.h"
#include "platform/engine/random.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/pref_store.h"
#include "tower/block_controller.h"
#include "tower/game_controller.h"
#include "tower/interface_controller.h"
#include "tower/show_text_for_seconds.h"
#include "tower/tower_layout.h"

namespace {
const tp::Vec3 kBlastCentre{0, 5, 0};
constexpr float kBlastUpwardsModifier = 3;
}  // namespace

void gameController::PlayAudio(const tp::AudioClipPtr& clip) {
  if (tp::prefs().getInt("Sound_SFX") != 1 || !clip) return;
  if (auto* source = object().get<tp::AudioSource>()) source->playOneShot(clip);
}

void gameController::CheckSong() {
  if (soundSongs.empty() || !songsPlayer || songsPlayer->isPlaying()) return;
  songIndex += 1;
  if (songIndex >= static_cast<int>(soundSongs.size())) songIndex = 0;
  songsPlayer->clip = soundSongs[static_cast<std::size_t>(songIndex)];
  songsPlayer->play();
}

void gameController::TurnFinished(bool ignorePoints) {
  if (!ignorePoints) {
    tp::prefs().setInt("COINS", saturatingAdd(tp::prefs().getInt("COINS"), 2));
    if (UI && UI->addCoin) UI->addCoin->ShowIt("+2", 2, 4, 2);
  }
  player += 1;
  if (player > Core::Config.players) {
    player = 1;
    blocksDiscard += 1;
  } else {
    blocksDiscard += 1;
    if (player == 2 && !Core::Config.playAlone) startRoutine(TurnCPU());
  }
}

void gameController::CheckGameFinished() {
  const float now = tp::Time::time();
  if (explodeOn > 0 && !ticTacDone && now + 3 * gameSpeed > explodeOn) {
    PlayAudio(soundTicTac);
    ticTacDone = true;
  }
  if (explodeOn > 0 && explodeOn < now) {
    if (auto* physics = world().system<tp::PhysicsWorld>()) {
      for (tp::SceneObject* o : physics->overlapSphere(kBlastCentre, explosionRadius)) {
        auto* body = o->get<tp::RigidBody>();
        if (!o->compareTag("block") || !body) continue;
        const float strength = tp::Random::range(expMinPower * 10, expMaxPower * 10) / 10;
        body->addExplosionForce(strength, kBlastCentre, explosionRadius, kBlastUpwardsModifier);
      }
    }
    explodeOn = -1;
    PlayAudio(soundBomb);
  }
}

tp::Routine gameController::NewSpawnAtTop() {
  if (blockObj) {
    const float h = floorHeight();
    if (qtyInRow > 2) {
      qtyInRow = 0;
      floorsReached += 1;
      orientation = towerLayout::flip(orientation);
    }
    placeBlock(qtyInRow, floorsReached);
    maxHeightAllowedToMove = towerLayout::lockHeight(floorsReached, h);
    qtyInRow += 1;
  }
  co_await tp::nextFrame();
}

void gameController::GameOver() {
  gameStatus = GameStatus::Finished;
  if (UI) UI->ShowFinishPanel();
}
