#pragma once
// The rating panel, on a canvas of its own over the game's interface: a card asking for
// stars, five star buttons (Rate 1 to 5) and, after a moment, a "later" button. It
// hides itself at once and shows when rateUs finds the time has come.
#include <string>

#include "platform/engine/world.h"
#include "services/own_games.h"
#include "services/rate_us.h"

struct RatingPanelOptions {
  std::string packageName = OwnGames::kAppPackage;
  int minValueRating = 4;
  int hoursWaitingForRate = 24;
  float laterDelay = 1.5f;  // game seconds before the "later" button appears
};

rateUs& placeRatingPanel(tp::World& world, const RatingPanelOptions& options = {});
