#pragma once
// rateUs: the rating panel. Once the app has been installed for HoursWaitingForRate
// hours and a network is reachable, the panel shows at each scene load until the
// player rates; a rating of minValueRating or more also opens the app's store page.
#include <string>

#include "platform/engine/world.h"

class rateUs : public tp::BehaviourOf<rateUs> {
 public:
  std::string PackageName;
  int minValueRating = 4;
  int HoursWaitingForRate = 24;

  // With the scene: hides the panel, then shows it if the time has come.
  void created() override;
  // The panel's rating buttons.
  void Rate(int rating);

 private:
  void ShowRatingPanel();
};
