/*
 * Checks the challenge and date options, then turns them into the play the first scene opens with.
 * The date check and startSpecialPlay both parse through dayOfDate, so they accept the same dates.
 * startSpecialPlay gives no messages: a malformed date becomes no date and an unreadable code no
 * special play, so the checks have to come first.
 */
#include "scenes/challenge_options.h"

#include <charconv>

#include "core/challenge_code.h"
#include "core/daily_maze.h"
#include "core/special_play.h"

namespace {
// YYYY-MM-DD of a real calendar day from 2000 to 2999, or nothing.
std::optional<int> dayOfDate(const std::string& text) {
  // The length is tested first, so the indexes and pointers below stay inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {};
  const std::size_t at[3][2] = {{0, 4}, {5, 7}, {8, 10}};
  for (int i = 0; i < 3; ++i) {
    const char* from = text.data() + at[i][0];
    const char* to = text.data() + at[i][1];
    // from_chars alone would take a leading minus and stop quietly at a stray letter.
    for (const char* c = from; c < to; ++c)
      if (*c < '0' || *c > '9') return std::nullopt;
    std::from_chars(from, to, parts[i]);
  }
  // The round trip catches days the calendar lacks: 2023-02-30 can't come back as 30 February, so
  // a field differs.
  const int n = daily::dayNumber(parts[0], parts[1], parts[2]);
  const daily::Date back = daily::dateOf(n);
  if (parts[0] < 2000 || parts[0] > 2999 || back.year != parts[0] || back.month != parts[1] || back.day != parts[2])
    return std::nullopt;
  return n;
}
}  // namespace

std::string challengeOptionError(const std::string& code) { return readChallengeCode(code).error; }

std::string todayOptionError(const std::string& date) {
  return dayOfDate(date) ? std::string() : "must be a date YYYY-MM-DD from 2000 to 2999, not " + date;
}

std::string refusedSpecialPlay(const AppOptions& options) {
  const bool special = !options.challenge.empty() || options.daily;
  if (!options.challenge.empty() && options.daily) return "--challenge and --daily each choose what to play; give one";
  if (special && (options.autoplay || options.demo))
    return "the bots play the player's own games, not a challenge or the maze of the day";
  return {};
}

std::optional<OwnGames::Game> startSpecialPlay(const AppOptions& options) {
  // Set before startDaily, and also when no special play follows.
  daily::setToday(options.today.empty() ? std::nullopt : dayOfDate(options.today));
  if (options.daily) {
    SpecialPlay::startDaily(SpecialPlay::Return::Choice);
    return OwnGames::Game::Maze;
  }
  if (options.challenge.empty()) return std::nullopt;
  const ChallengeReading r = readChallengeCode(options.challenge);
  if (!r.code) return std::nullopt;  // refused by the option's check before the run
  SpecialPlay::startChallenge(*r.code, SpecialPlay::Return::Choice);
  return r.code->game == ChallengeCode::Game::Tower ? OwnGames::Game::Tower : OwnGames::Game::Maze;
}
