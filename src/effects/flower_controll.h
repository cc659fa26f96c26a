#pragma once
// FlowerControll: holds a flower object for the scene; it has no steps.
#include "platform/engine/world.h"

class FlowerControll : public tp::BehaviourOf<FlowerControll> {
 public:
  tp::SceneObject* Flower = nullptr;
};
