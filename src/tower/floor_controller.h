#pragma once
// The ground far below the tower: a block that reaches it ends the game.
#include "platform/engine/world.h"
#include "tower/block_listener.h"

class floorController : public tp::BehaviourOf<floorController> {
 public:
  // The game told of a block that landed; handed in by the scene.
  blockListener* listener = nullptr;

  void contactBegin(tp::SceneObject& other) override;
};
