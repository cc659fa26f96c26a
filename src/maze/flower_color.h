#pragma once
// A flower that takes a random colour of `colors` for its petals (its second material).
#include <vector>

#include "platform/engine/world.h"

class FlowerColor : public tp::BehaviourOf<FlowerColor> {
 public:
  std::vector<tp::Color> colors;

  void created() override;
};
