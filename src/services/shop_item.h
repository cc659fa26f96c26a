#pragma once
// ShopItem: one character of the shop, with its lock and tick markers. Each time it is
// shown it reads its unlock flag ("Unlocked" + ID; character 0 is free) and shows the
// lock while locked, the tick while it is the current character ("CurrentUnicorn").
#include <string>

#include "platform/engine/world.h"

class ShopItem : public tp::BehaviourOf<ShopItem> {
 public:
  int ID = 0;  // equal to its place in the shop's items
  tp::SceneObject* Lock = nullptr;
  tp::SceneObject* Tick = nullptr;

  void becameActive() override;

  static std::string unlockKey(int id) { return "Unlocked" + std::to_string(id); }
};
