#include <string>

#include "core/saturating.h"
#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_text.h"

namespace {
bool soundOn() { return tp::prefs().getInt("SOUND_ON") == 1; }
}  // namespace

void mapGenerator::PartidaCompletada(bool givePoints) {
  startRoutine(Floweron());
  if (Butterflies) Butterflies->setActive(true);
  if (soundOn()) playOnCamera(soundCompleted);
  if (controles) {
    controles->canMove = false;
    controles->WaitingMap = true;
  }
  const int level = tp::prefs().getInt("LVL");
  const int award = givePoints ? pathCellCount() / 2 + level / 2 + 30 : 0;
  showCompletedTexts(award);
}

void mapGenerator::showCompletedTexts(int award) {
  tp::PrefStore& store = tp::prefs();
  if (panelCompletedText) panelCompletedText->text = "LEVEL " + std::to_string(store.getInt("LVL")) + "\nCOMPLETED";
  pointsOnHold = award;
  if (pointsEarned) pointsEarned->text = "+" + std::to_string(award) + " points earned";
  store.setInt("POINTS", saturatingAdd(store.getInt("POINTS"), award));
}

tp::Routine mapGenerator::Floweron() {
  const std::vector<tp::Vec3> points = Floorobj;
  for (const tp::Vec3& p : points) {
    if (FlowerPrefeb) tp::instantiate(*FlowerPrefeb, p, tp::Quat::euler(-90, 0, 0));
    co_await tp::waitSeconds(0.05f);
    tp::log::error("Floweron");
  }
  co_await tp::waitSeconds(1.5f);
  if (panelCompleted) panelCompleted->setActive(true);
}

void mapGenerator::StartGameControls() {
  if (!controles) return;
  controles->canMove = true;
  controles->WaitingMap = false;
}
