#pragma once
// The ground far below the tower: a block that reaches it ends the game.
#include "platform/engine/world.h"

class gameController;

class floorController : public tp::BehaviourOf<floorController> {
 public:
  gameController* gc = nullptr;

  void created() override;
  void contactBegin(tp::SceneObject& other) override;
};
