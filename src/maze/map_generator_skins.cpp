/*
 * Sells and selects skins, keeping the state in the preferences: "SKIN" holds the selected index,
 * and the same word followed by an index holds 1 once that skin is owned. ChangeSkin buys a skin
 * not yet owned and selects an owned one, so buying and selecting take two calls. LoadSkins then
 * redraws the entries from what is stored.
 */
#include <string>

#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_text.h"

namespace {
std::string ownershipKey(int index) { return "SKIN" + std::to_string(index); }
bool owned(int index) { return tp::prefs().getInt(ownershipKey(index)) == 1; }

// Upper bounds are inclusive: index 5 costs 300, index 6 costs 600, index 12 costs 1500. Keep
// these equal to the BuySkinLvl prices.
int tierPrice(int index) {
  if (index <= 5) return 300;
  if (index <= 8) return 600;
  if (index <= 11) return 1000;
  return 1500;
}

void showChild(tp::SceneObject& entry, const char* name, bool on) {
  if (tp::SceneObject* c = entry.findChild(name)) c->setActive(on);
}
}  // namespace

void mapGenerator::LoadSkins() {
  const int selected = tp::prefs().getInt("SKIN");
  for (std::size_t n = 0; n < allSkins.size(); ++n) {
    // An empty slot still counts, so later entries keep their index and ownership key.
    if (!allSkins[n]) continue;
    const int index = static_cast<int>(n);
    const bool own = owned(index);
    showChild(*allSkins[n], "selected", selected == index);
    showChild(*allSkins[n], "locked", !own);
    showChild(*allSkins[n], "buy", !own);
    showChild(*allSkins[n], "use", own && selected != index);
  }
}

void mapGenerator::BuySkinLvl1(int index) { buySkin(index, 300); }
void mapGenerator::BuySkinLvl2(int index) { buySkin(index, 600); }
void mapGenerator::BuySkinLvl3(int index) { buySkin(index, 1000); }
void mapGenerator::BuySkinLvl4(int index) { buySkin(index, 1500); }

void mapGenerator::buySkin(int index, int price) {
  tp::PrefStore& store = tp::prefs();
  if (store.getInt("POINTS") < price) return;
  // Stored together, so points are never taken without the skin being given.
  store.writeTogether([&] {
    store.setInt("POINTS", store.getInt("POINTS") - price);
    store.setInt(ownershipKey(index), 1);
  });
  if (store.getInt("SOUND_ON") == 1) playOnCamera(soundBuy);
  const std::string points = std::to_string(store.getInt("POINTS"));
  tp::log::info(points);
  if (skinsUserPoints) skinsUserPoints->text = points;
  LoadSkins();
}

void mapGenerator::ChangeSkin(int index) {
  if (!owned(index)) {
    buySkin(index, tierPrice(index));
    return;
  }
  tp::prefs().setInt("SKIN", index);
  LoadSkins();
  if (controles) controles->LoadPlayerSkin();
}

void mapGenerator::ShowOrHidePanelSkins() {
  if (panelSkins) panelSkins->setActive(!panelSkins->activeSelf());
  if (MainMenuPanel) MainMenuPanel->setActive(true);
  LoadSkins();
  if (skinsUserPoints) skinsUserPoints->text = std::to_string(tp::prefs().getInt("POINTS"));
}
