#pragma once
// PlayerSkins: holds the character's body material for the scene; no steps of its own.
#include "platform/engine/world.h"
#include "platform/render/material.h"

class PlayerSkins : public tp::BehaviourOf<PlayerSkins> {
 public:
  tp::MaterialPtr Body;
};
