#pragma once
// The character shop, on a canvas of its own over the game's interface: a preview of
// the character on show with arrows either side, the character's name, "USE" for an
// unlocked one, a lock with "WATCH TO UNLOCK" for a locked one (the rewarded video;
// watched to the end it unlocks the character), and "DONE".
// The shop button on a menu shows the current character; a mascot in the world wears it.
#include "platform/engine/world.h"
#include "platform/render/material.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "services/shop_controller.h"

struct CharacterShop {
  ShopController* shop = nullptr;
  tp::SceneObject* panel = nullptr;
  // The in-game character's body: it wears the current character from the start.
  tp::MaterialPtr characterMaterial;
};

CharacterShop placeCharacterShop(tp::World& world);
// Opens the shop at its first character.
void openCharacterShop(const CharacterShop& shop);
// A button showing the current character, that opens the shop.
tp::UiButton& placeShopButton(tp::SceneObject& parent, const tp::UiRect& rect, const CharacterShop& shop);
// The mascot standing at `position` on a turntable, facing `heading` degrees, wearing
// the current character.
tp::SceneObject& placeCharacterMascot(tp::World& world, const CharacterShop& shop, tp::Vec3 position,
                                      float heading = 0, float scale = 1);
