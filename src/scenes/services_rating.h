#pragma once
// The rating panel, on a canvas of its own over the game's interface: a card asking for
// stars, five star buttons (Rate 1 to 5) and a "Not now" button. It hides itself at
// once and shows when rateUs finds the time has come.
#include <string>

#include "platform/engine/world.h"
#include "services/own_games.h"
#include "services/rate_us.h"

struct RatingPanelOptions {
  std::string packageName = OwnGames::kAppPackage;
  int minValueRating = 4;
  int hoursWaitingForRate = 24;
  // false: the scene asks (ShowRatingPanel) when a level or a game is completed.
  bool showAtStart = true;
};

rateUs& placeRatingPanel(tp::World& world, const RatingPanelOptions& options = {});
// The first time `finalScreen` opens (a level or a game completed) and stays open for
// `seconds` of real time, the panel is asked to show.
void askForRatingWhenShown(tp::SceneObject& finalScreen, rateUs& rating, float seconds = 1.2f);
