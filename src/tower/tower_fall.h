#pragma once
// Who brought the tower down, and how the finish panel says it.
#include <string>

struct TowerFall {
  enum class Cause { None, Player, Computer, Bomb };
  Cause cause = Cause::None;
  int seat = 0;  // the player's number, for Cause::Player
};

// A tower that falls this soon after a pull (real seconds) fell by that pull.
inline constexpr float kFallAfterPullSeconds = 3;

// The seat to blame: the one who pulled last when the pull was recent, else the one
// whose turn it is.
int blamedSeat(int lastPuller, float secondsSincePull, int current);

// "Player 3 knocked the tower over"; "You ..." when only one person plays.
std::string fallText(const TowerFall& fall, bool onePerson);
