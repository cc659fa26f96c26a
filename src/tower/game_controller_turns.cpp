// Turns, sounds and music, the bomb, laying blocks on top, and the end of a game.
#include <algorithm>

#include "core/core.h"
#include "core/saturating.h"
#include "platform/engine/random.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/pref_store.h"
#include "tower/game_controller.h"
#include "tower/sound_switches.h"
#include "tower/tower_layout.h"

namespace {
constexpr int kCoinsPerPull = 2;
const tp::Vec3 kBlastCentre{0, 5, 0};
constexpr float kBlastUpwardsModifier = 3;
}  // namespace

void gameController::PlayAudio(const tp::AudioClipPtr& clip) {
  if (!soundSwitchOn("Sound_SFX") || !clip) return;
  if (auto* source = object().get<tp::AudioSource>()) source->playOneShot(clip);
}

void gameController::CheckSong() {
  if (soundSongs.empty() || !songsPlayer || songsPlayer->isPlaying()) return;
  // songIndex starts at -1, so the first song played is 0; after the last one it wraps round.
  songIndex += 1;
  if (songIndex >= static_cast<int>(soundSongs.size())) songIndex = 0;
  songsPlayer->clip = soundSongs[static_cast<std::size_t>(songIndex)];
  songsPlayer->play();
}

bool gameController::computerSeat(int seat) const {
  return seat == 2 && !Core::Config.playAlone && Core::Config.computerPlays;
}

int gameController::peopleSeats() const {
  const int seats = std::max(Core::Config.players, 1);
  // With 4 players and the computer at seat 2 this gives 3. computerSeat doesn't look at the
  // number of players, hence the test for more than one seat.
  return seats > 1 && computerSeat(2) ? seats - 1 : seats;
}

void gameController::TurnFinished(bool ignorePoints) {
  // A block let go after the end (held, or pushed by the computer, as the game ended)
  // neither pays nor passes the turn.
  if (gameStatus != GameStatus::Playing) return;
  if (!ignorePoints) {
    if (earnsCoins) {
      tp::prefs().setInt("COINS", saturatingAdd(tp::prefs().getInt("COINS"), kCoinsPerPull));
      if (listener) listener->CoinsEarned(kCoinsPerPull);
    }
    // Pulls are counted even when earnsCoins is off; only the coins depend on it.
    humanDiscards += 1;
    if (player >= 1) {
      if (seatPulls.size() < static_cast<std::size_t>(player)) seatPulls.resize(static_cast<std::size_t>(player));
      seatPulls[static_cast<std::size_t>(player - 1)] += 1;
    }
  }
  // Noted before player moves on, because GameOver passes both this seat and the one then on turn
  // to blamedSeat.
  lastPuller_ = player;
  lastPullAt_ = tp::Time::realtimeSinceStartup();
  player += 1;
  if (player > Core::Config.players) {
    player = 1;
    blocksDiscard += 1;
  } else {
    blocksDiscard += 1;
    // The computer's routine ends its push with TurnFinished(true), which passes the turn on
    // again. The wrap above needs no such start, as seat 1 is never the computer's.
    if (computerSeat(player)) startRoutine(TurnCPU());
  }
}

void gameController::CheckGameFinished() {
  const float now = tp::Time::time();
  // The ticking starts 3 real seconds ahead, which at speed 3.5 is 10.5 game seconds. An explodeOn
  // of -1 switches off both this test and the next.
  if (explodeOn > 0 && !ticTacDone && now + 3 * gameSpeed > explodeOn) {
    PlayAudio(soundTicTac);
    ticTacDone = true;
  }
  // The blast only pushes blocks; the game ends when one reaches the ground, and GameOver then
  // finds blastDone_ set.
  if (explodeOn > 0 && explodeOn < now) {
    if (auto* physics = world().system<tp::PhysicsWorld>()) {
      for (tp::SceneObject* o : physics->overlapSphere(kBlastCentre, explosionRadius)) {
        auto* body = o->get<tp::RigidBody>();
        if (!o->compareTag("block") || !body) continue;
        const float lo = expMinPower * 10, hi = expMaxPower * 10;
        // With the default powers lo is 5 and hi is 10, so a draw of 0.5 gives 7.5 / 10 = 0.75.
        const float strength = (draws_ ? lo + (hi - lo) * draws_->value() : tp::Random::range(lo, hi)) / 10;
        body->addExplosionForce(strength, kBlastCentre, explosionRadius, kBlastUpwardsModifier);
      }
    }
    explodeOn = -1;
    blastDone_ = true;
    PlayAudio(soundBomb);
  }
}

tp::Routine gameController::NewSpawnAtTop() {
  if (blockObj) {
    const float h = floorHeight();
    // The fourth block on top opens a new row: after 12 floors, the first three fill floor index
    // 12 and the next starts index 13, turned the other way.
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
  // Set first, so that further blocks reaching the ground don't end the game again.
  gameStatus = GameStatus::Finished;
  const int seat = blamedSeat(lastPuller_, tp::Time::realtimeSinceStartup() - lastPullAt_, player);
  if (blastDone_)
    fall = {TowerFall::Cause::Bomb, 0};
  else if (computerSeat(seat))
    fall = {TowerFall::Cause::Computer, seat};
  else
    fall = {TowerFall::Cause::Player, seat};
  // Told last, so the listener can already read fall and the finished status.
  if (listener) listener->GameEnded();
}

void gameController::resetGameRecord() {
  humanDiscards = 0;
  seatPulls.assign(static_cast<std::size_t>(std::max(Core::Config.players, 1)), 0);
  fall = {};
  lastPuller_ = 0;
  blastDone_ = false;
}

void gameController::AbandonGame() {
  if (gameStatus != GameStatus::Playing) return;
  // Leaving Playing first makes TurnFinished and BlockReachedGround do nothing from here on.
  gameStatus = GameStatus::Config;
  explodeOn = -1;
  if (listener) listener->GameAbandoned();
  // The computer's turn and the fades it started belong to the tower about to go.
  stopAllRoutines();
  controlStatus = ControlStatus::Waiting;
}
