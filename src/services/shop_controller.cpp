/*
 * Runs the shop over two parallel lists, where one index picks both an item and its texture.
 * Browsing moves `variable`, while the chosen character is stored separately in "CurrentUnicorn",
 * written by OnSelectSkin and read on closing. Unlocking takes two calls: RewarededVideo remembers
 * the index, and RewardedVideoComplete stores the unlock flag for it.
 */
#include "services/shop_controller.h"

#include <algorithm>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "services/shop_item.h"

ShopController* ShopController::instance = nullptr;

namespace {
void show(tp::SceneObject* object, bool on) {
  if (object) object->setActive(on);
}
}  // namespace

void ShopController::created() { instance = this; }

void ShopController::destroyed() {
  if (instance == this) instance = nullptr;
}

bool ShopController::valid(int index) const {
  return index >= 0 && index < static_cast<int>(items.size()) && index < static_cast<int>(Skins.size()) &&
         items[static_cast<std::size_t>(index)];
}

// With 10 items and 12 skins this gives min(14, 9) = 9. Empty lists give -1, which stops the right
// arrow at once.
int ShopController::lastIndex() const {
  const int held = static_cast<int>(std::min(items.size(), Skins.size()));
  return std::min(kLastBrowsable, held - 1);
}

// Switches every item off before one goes on; an index out of range therefore leaves all hidden.
void ShopController::showOnly(int index) {
  for (ShopItem* item : items)
    if (item) item->object().setActive(false);
  if (index >= 0 && index < static_cast<int>(items.size()) && items[static_cast<std::size_t>(index)])
    items[static_cast<std::size_t>(index)]->object().setActive(true);
}

void ShopController::hideMarkers() {
  for (ShopItem* item : items) {
    if (!item) continue;
    show(item->Lock, false);
    show(item->Tick, false);
  }
}

// Does not check the index itself: callers must keep it within Skins.
void ShopController::preview(int index) {
  if (Player) Player->mainTexture = Skins[static_cast<std::size_t>(index)];
}

void ShopController::becameActive() {
  showOnly(0);
  variable = 0;
}

void ShopController::RightArrowClick() {
  if (variable >= lastIndex()) return;
  ++variable;
  preview(variable);
  showOnly(variable);
  if (variable == lastIndex()) {
    show(RB, false);
  } else {
    show(RB, true);
    show(LB, true);
  }
}

void ShopController::LeftArrowClick() {
  if (variable <= 0 || !valid(variable - 1)) return;
  --variable;
  preview(variable);
  showOnly(variable);
  if (variable == 0) {
    show(LB, false);
  } else {
    show(LB, true);
    show(RB, true);
  }
}

void ShopController::Select(int select) {
  if (!valid(select)) return;
  tp::log::error("value" + std::to_string(select));
  hideMarkers();
  preview(select);
}

void ShopController::OnSelectSkin(int select) {
  if (!valid(select)) return;
  preview(select);
  tp::prefs().setInt("CurrentUnicorn", select);
  hideMarkers();
  show(items[static_cast<std::size_t>(select)]->Tick, true);
}

void ShopController::RewarededVideo(int unlock) {
  if (!valid(unlock)) return;
  unlockone = unlock;
  tp::prefs().setInt("UnlockCharacter", 1);
}

void ShopController::RewardedVideoComplete() {
  if (!valid(unlockone)) return;
  // Stored before showOnly, which switches the item off and on again so that it reads its flag as
  // unlocked.
  tp::prefs().setInt(ShopItem::unlockKey(items[static_cast<std::size_t>(unlockone)]->ID), 1);
  showOnly(unlockone);
  Select(unlockone);
}

void ShopController::OnClose() {
  // The preview goes back to the first skin because the next opening starts browsing at 0.
  if (Player && !Skins.empty()) Player->mainTexture = Skins[0];
  const int current = tp::prefs().getInt("CurrentUnicorn");
  // A stored index outside the list leaves the in-game material as it was.
  if (Main_PlayerMat && current >= 0 && current < static_cast<int>(Skins.size()))
    Main_PlayerMat->mainTexture = Skins[static_cast<std::size_t>(current)];
  show(LB, false);
}

void ShopController::Resetpref() { tp::prefs().setInt("vehicleno", 0); }
