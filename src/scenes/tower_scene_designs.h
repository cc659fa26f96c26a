#pragma once
// The tower's block designs, painted in code: three materials each (the end grain of
// faces F1, the top and bottom F2, the long sides F3) and a preview picture.
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/texture.h"

struct TowerDesign {
  std::string name;
  tp::MaterialPtr endGrain;   // F1_1, F1_2
  tp::MaterialPtr topBottom;  // F2_1, F2_2
  tp::MaterialPtr sides;      // F3_1, F3_2
  tp::TexturePtr preview;
};

inline constexpr int kTowerDesignCount = 4;

// Natural wood, painted pastel, dark wood and candy stripes, in that order.
std::vector<TowerDesign> makeTowerDesigns();
