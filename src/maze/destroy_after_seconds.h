#pragma once
// Removes its object delayTime game seconds after the object is created.
#include "platform/engine/world.h"

class destroyAfterSeconds : public tp::BehaviourOf<destroyAfterSeconds> {
 public:
  float delayTime = 1;

  void created() override;

 private:
  tp::Routine removal();
};
