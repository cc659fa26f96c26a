#pragma once
// Rotate: spins its object about the vertical axis at 100 degrees per game second.
#include "platform/engine/world.h"

class Rotate : public tp::BehaviourOf<Rotate> {
 public:
  tp::Vec3 angle;

  void created() override;
  void frameTick() override;
};
