/*
 * Sets an item's markers from stored values on each activation, so changes made while it stays
 * active appear only at the next one.
 */
#include "services/shop_item.h"

#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"

namespace {
void show(tp::SceneObject* marker, bool on) {
  if (marker) marker->setActive(on);
}
}  // namespace

void ShopItem::becameActive() {
  tp::PrefStore& store = tp::prefs();
  // Written before the read below, so character 0 is never shown locked.
  if (ID == 0 && store.getInt(unlockKey(0)) == 0) store.setInt(unlockKey(0), 1);
  const int unlocked = store.getInt(unlockKey(ID), 0);
  tp::log::info(std::to_string(unlocked));
  if (unlocked == 1) {
    show(Lock, false);
    show(Tick, store.getInt("CurrentUnicorn", 0) == ID);
  } else {
    show(Lock, true);
    show(Tick, false);
  }
}
