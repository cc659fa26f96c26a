/*
 * Decides which seat a fall is blamed on and words the result.
 */
#include "tower/tower_fall.h"

int blamedSeat(int lastPuller, float secondsSincePull, int current) {
  // Seat 2 pulled 1.5 seconds ago and seat 3 is on turn: 2 is blamed. From 3 seconds on, it is 3.
  return lastPuller > 0 && secondsSincePull < kFallAfterPullSeconds ? lastPuller : current;
}

std::string fallText(const TowerFall& fall, bool onePerson) {
  switch (fall.cause) {
    case TowerFall::Cause::Bomb: return "The bomb blew the tower apart";
    case TowerFall::Cause::Computer: return "The computer knocked the tower over";
    case TowerFall::Cause::Player:
      return onePerson ? "You knocked the tower over" : "Player " + std::to_string(fall.seat) + " knocked the tower over";
    case TowerFall::Cause::None: break;
  }
  return {};
}
