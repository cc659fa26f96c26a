/*
 * Fills a fresh record for the chosen kind and assigns it whole to the one function-local static,
 * so no field of an earlier play survives into the next.
 */
#include "core/special_play.h"

#include "core/daily_maze.h"

SpecialPlay& SpecialPlay::current() {
  static SpecialPlay play;
  return play;
}

void SpecialPlay::startDaily(Return back) {
  SpecialPlay p;
  p.kind = Kind::Daily;
  p.back = back;
  p.day = daily::today();
  p.run.game = ChallengeCode::Game::Maze;
  // Seeded from the stored day, not from a second today(), so passing midnight cannot make the two
  // disagree.
  p.run.seed = daily::seedOf(p.day);
  p.run.sizeX = daily::kSizeX;
  p.run.sizeZ = daily::kSizeZ;
  current() = p;
}

void SpecialPlay::startChallenge(const ChallengeCode& code, Return back) {
  SpecialPlay p;
  p.kind = Kind::Challenge;
  p.back = back;
  p.run = code;
  current() = p;
}
