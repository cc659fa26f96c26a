#pragma once
// The command line's (and the page address's) way into a challenge or the maze of the
// day: the checks of the option values, and what the first game scene then plays.
#include <optional>
#include <string>

#include "scenes/app_options.h"
#include "services/own_games.h"

// Empty when the value is good; otherwise what is wrong with it.
std::string challengeOptionError(const std::string& code);
std::string todayOptionError(const std::string& date);
// Options that can't go together (a challenge and the maze of the day).
std::string refusedSpecialPlay(const AppOptions& options);

// Sets what the first game scene plays; the game it opens in, or nothing for the options' own.
std::optional<OwnGames::Game> startSpecialPlay(const AppOptions& options);
