#pragma once
// On the final screen: counts its showings in "AdCount". No advert is shown.
#include "platform/engine/world.h"

class FinalScreenAd : public tp::BehaviourOf<FinalScreenAd> {
 public:
  void becameActive() override;
  void ShowInterstitial();
};
