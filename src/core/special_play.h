#pragma once
// What the game scene plays instead of the player's own progress: the maze of the day,
// or a challenge a friend sent. Static, so it outlives the scene reloads of the maze;
// while it is set nothing changes the level, the points or the coins (the daily award
// apart), and clearing it brings back the player's own game.
#include "core/challenge_code.h"

struct SpecialPlay {
  enum class Kind { None, Daily, Challenge };
  // Where leaving it goes: the game choice, or the player's own maze level.
  enum class Return { Choice, Maze };

  Kind kind = Kind::None;
  Return back = Return::Choice;
  int day = 0;              // Daily: the day it was opened on
  ChallengeCode run;        // the maze or tower to play, with the sender's result (Challenge)

  static SpecialPlay& current();
  static bool active() { return current().kind != Kind::None; }
  // Today's maze, as a challenge record without a sender.
  static void startDaily(Return back);
  static void startChallenge(const ChallengeCode& code, Return back);
  static void clear() { current() = {}; }
};
