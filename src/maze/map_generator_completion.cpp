#include <algorithm>
#include <string>
#include <utility>

#include "core/saturating.h"
#include "maze/color_floor_controller.h"
#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_text.h"

namespace {
bool soundOn() { return tp::prefs().getInt("SOUND_ON") == 1; }
}  // namespace

void mapGenerator::PartidaCompletada(bool givePoints) {
  flowersPlanted_ = 0;
  flowers_ = startRoutine(Floweron());
  if (std::exchange(panelAsked_, false)) ShowCompletedPanelNow();
  if (Butterflies) Butterflies->setActive(true);
  if (soundOn()) playOnCamera(soundCompleted);
  if (controles) {
    controles->canMove = false;
    controles->WaitingMap = true;
  }
  const int award = givePoints ? pathCellCount() / 2 + levelInPlay() / 2 + 30 : 0;
  showCompletedTexts(award);
}

// After level 7 is completed "LVL" holds 8, and this still answers 7, so a replay is paid and
// labelled as level 7. If "LVL" holds anything else, the stored number wins.
int mapGenerator::levelInPlay() const {
  const int stored = tp::prefs().getInt("LVL");
  return completedLevel_ > 0 && stored == saturatingAdd(completedLevel_, 1) ? completedLevel_ : stored;
}

void mapGenerator::showCompletedTexts(int award) {
  tp::PrefStore& store = tp::prefs();
  const int level = levelInPlay();
  if (panelCompletedText) panelCompletedText->text = "LEVEL " + std::to_string(level) + "\nCOMPLETED";
  pointsOnHold = award;
  awardDoubled_ = false;
  // A level skipped by video earns nothing, so there is neither an award to read nor one to double.
  if (pointsEarned) pointsEarned->text = award > 0 ? "+" + std::to_string(award) + " points earned" : "";
  // The next award is offered for doubling again, once the offer went for a skip or a doubling.
  if (panelRewardedX2 && (award == 0 || doubleWithdrawn_)) panelRewardedX2->setActive(award > 0);
  doubleWithdrawn_ = award == 0;
  if (!storesProgress) return;
  // The award and the next level are stored together, so a run that ends on the panel
  // neither loses the level nor pays it again; a replay of it pays but moves no further.
  store.writeTogether([&] {
    store.setInt("POINTS", saturatingAdd(store.getInt("POINTS"), award));
    store.setInt("LVL", saturatingAdd(level, 1));
  });
  completedLevel_ = level;
}

tp::Routine mapGenerator::Floweron() {
  const std::vector<tp::Vec3> points = Floorobj;
  while (flowersPlanted_ < points.size()) {
    plantFlower(points[flowersPlanted_++]);
    co_await tp::waitSeconds(0.05f);
    tp::log::error("Floweron");
  }
  co_await tp::waitSeconds(1.5f);
  flowers_ = {};
  if (panelCompleted) panelCompleted->setActive(true);
}

void mapGenerator::plantFlower(tp::Vec3 at) {
  if (FlowerPrefeb) tp::instantiate(*FlowerPrefeb, at, tp::Quat::euler(-90, 0, 0));
}

// The flowers bloom all at once and the panel comes now; asked while the last colour
// cells still shrink, the panel comes as the level completes.
void mapGenerator::ShowCompletedPanelNow() {
  if (!panelCompleted || panelCompleted->activeSelf()) return;
  if (flowers_) {
    stopRoutine(flowers_);
    flowers_ = {};
    for (; flowersPlanted_ < Floorobj.size(); ++flowersPlanted_) plantFlower(Floorobj[flowersPlanted_]);
    panelCompleted->setActive(true);
    return;
  }
  if (levelEnding()) panelAsked_ = true;
}

bool mapGenerator::levelEnding() const {
  if (controles && controles->WaitingMap) return false;  // locked: being built, or over
  const std::vector<tp::SceneObject*> cells = tp::findAllWithTag("floorColor");
  return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](tp::SceneObject* c) {
    const auto* cell = c->get<colorFloorController>();
    return c->destroyPending() || (cell && cell->touched());
  });
}

// Cells removed this frame no longer stand, so two cells removed in one frame still
// complete the level exactly once.
void mapGenerator::cellRemoved() {
  for (tp::SceneObject* cell : tp::findAllWithTag("floorColor"))
    if (!cell->destroyPending()) return;
  PartidaCompletada(true);
}

void mapGenerator::StartGameControls() {
  if (!controles) return;
  controles->canMove = true;
  controles->WaitingMap = false;
}
