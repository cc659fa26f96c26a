#pragma once
// rateUs: the rating panel. Once the app has been installed for HoursWaitingForRate
// hours and a network is reachable, the panel shows at each scene load (or, without
// showAtStart, when the scene asks) until the player rates; a rating of minValueRating
// or more also opens the app's store page.
#include <string>

#include "platform/engine/world.h"

class rateUs : public tp::BehaviourOf<rateUs> {
 public:
  std::string PackageName;
  int minValueRating = 4;
  int HoursWaitingForRate = 24;
  bool showAtStart = true;

  // With the scene: hides the panel, then (with showAtStart) shows it if the time has come.
  void created() override;
  // Shows the panel if the time has come and the player has not rated.
  void ShowRatingPanel();
  // The panel's rating buttons.
  void Rate(int rating);
};
