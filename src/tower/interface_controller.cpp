/*
 * Turns each press on the setup, game, options and tutorial panels into a change of the shared
 * Core::Config, the preference store or the game controller. The setup handlers change one choice,
 * refresh its labels, ask for a new preview tower if the choice changed how it looks, and store
 * the whole setup through setupMemory::keep. ShowConfigPanel calls these handlers with a step of 0
 * to paint the panel from the recalled values. Coin labels are rebuilt from the store after every
 * frame, so a purchase needs no label update of its own.
 */
#include "tower/interface_controller.h"

#include <algorithm>
#include <charconv>

#include "core/core.h"
#include "platform/prefs/pref_store.h"
#include "tower/game_config.h"
#include "tower/game_controller.h"
#include "tower/cam_controller.h"
#include "tower/home_pose.h"
#include "tower/setup_memory.h"
#include "tower/sound_switches.h"

namespace {

void setShown(tp::SceneObject* o, bool shown) {
  if (o) o->setActive(shown);
}

void setLabel(tp::UiText* label, const std::string& text) {
  if (label) label->text = text;
}

// With no precision given, to_chars writes the shortest digits that read back as the same float,
// so 0.1f becomes "0.1". That form fits well within 32 characters, and the result is not
// null-terminated, hence the end pointer.
std::string floatText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// An index outside the list gives a null material, so the three block lists may differ in length
// from each other and from the designs.
tp::MaterialPtr entry(const std::vector<tp::MaterialPtr>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

// The grant set by CheckRewardedVideo captures this object, so it must be withdrawn before the
// object goes.
void interfaceController::destroyed() { Core::WithdrawRewardGrant(this); }

void interfaceController::becameActive() {
  // A later activation must not run the lines below: they would hide the lock and the purchase
  // panel that setDesign had shown for a locked design.
  if (firstActivationDone_) return;
  firstActivationDone_ = true;
  setShown(locked, false);
  setShown(panelBuyDesign, false);
  showSwitch(SFXImage, SFXState, soundSwitchOn("Sound_SFX"));
  showSwitch(MusicImage, MusicState, soundSwitchOn("Sound_Music"));
}

std::string interfaceController::stabilityText(float sum, float mean) {
  return "Estabilidad: " + floatText(sum) + "     Estabilidad/bloque: " + floatText(mean);
}

void interfaceController::afterFrameTick() {
  // With 140 coins stored and 40 still to count, the labels show 100 and climb as coinsCount
  // lowers the remainder.
  const std::string coins = std::to_string(std::max(0, tp::prefs().getInt("COINS") - coinsStillCounting));
  setLabel(userCoins, coins);
  setLabel(userCoins2, coins);
  setLabel(coinsLbl, coins);
  if (!gc) return;
  setLabel(floorsReached, "FLOORS: " + std::to_string(gc->floorsReached));
  // The computer's seat is named as the turn banner names it.
  setLabel(playerLbl, gc->computerSeat(gc->player) ? "COMPUTER" : "PLAYER: " + std::to_string(gc->player));
  setLabel(info, stabilityText(gc->currentInstability(), gc->currentInstabilityAvg()));
}

void interfaceController::play(const tp::AudioClipPtr& clip) {
  if (gc) gc->PlayAudio(clip);
}

void interfaceController::refreshWithDesign(int index) {
  if (gc) gc->RefreshInitialScene(entry(blocksMatF1, index), entry(blocksMatF2, index), entry(blocksMatF3, index));
}

void interfaceController::ShowConfigPanel() {
  coinsStillCounting = 0;
  // Leaving a game for setup ends it quietly: nothing plays on behind the panel.
  if (gc) gc->AbandonGame();
  // Options may have left time stopped at scale 0, so leaving it for setup has to start time
  // again.
  if (gc) tp::Time::setTimeScale(gc->gameSpeed);
  if (gc) play(gc->soundClick);
  // The setup opens with the player's last choices, over the defaults.
  Core::Config = gameConfig{};
  curDesignIndex = 0;
  // This must come before the handlers below: each of them stores the whole configuration, and
  // would write the defaults over the remembered choices.
  setupMemory::recall(Core::Config, curDesignIndex, static_cast<int>(designs.size()));
  setShown(panelConfig, true);
  setShown(panelFinish, false);
  setShown(panelJuego, false);
  setShown(panelOptions, false);
  setMode(static_cast<int>(Core::Config.mode));
  setFloors(0);
  setPlayer(0);
  setDesign(0);
  // Framed as the first setup is, whatever zoom the last game left.
  putMainCameraAtHome();
  if (rig) rig->Reframe();
  // The calls with a step of 0 change nothing and so request no preview; it is built here, once.
  refreshWithDesign(curDesignIndex);
}

void interfaceController::setMode(int mode) {
  const gameMode wanted = static_cast<gameMode>(mode);
  const bool changed = Core::Config.mode != wanted;
  Core::Config.mode = wanted;
  if (changed) refreshWithDesign(curDesignIndex);
  if (gc) play(gc->soundClick);
  setupMemory::keep(Core::Config, curDesignIndex);
}

// The step is -1, 0 or 1. At kMaxFloors a step of 1 plays the denied sound, the clamp keeps the
// number, and the preview is left as it stands.
void interfaceController::setFloors(int incrementer) {
  int& floors = Core::Config.initFloors;
  const bool denied = (incrementer == -1 && floors == kMinFloors) || (incrementer == 1 && floors == kMaxFloors);
  if (gc) play(denied ? gc->soundClickDenied : gc->soundClick);
  const int before = floors;
  floors = std::clamp(floors + incrementer, kMinFloors, kMaxFloors);
  setLabel(floorsLbl, std::to_string(floors));
  if (floors != before) refreshWithDesign(curDesignIndex);
  setupMemory::keep(Core::Config, curDesignIndex);
}

void interfaceController::setPlayer(int incrementer) {
  int& players = Core::Config.players;
  const bool denied =
      (incrementer == -1 && players == kMinPlayers) || (incrementer == 1 && players == kMaxPlayers);
  if (gc) play(denied ? gc->soundClickDenied : gc->soundClick);
  players = std::clamp(players + incrementer, kMinPlayers, kMaxPlayers);
  setLabel(configPlayers, std::to_string(players));
  setShown(playAlonePanel, players == 1);
  setShown(computerPlaysPanel, players > 1);
  // These two rules tie the switches to the player count. Going from two players to one and back
  // turns "Computer plays" on again, even if it had been switched off.
  if (players > 1) Core::Config.playAlone = false;
  // One player chooses with the play-alone switch alone.
  if (players == 1) Core::Config.computerPlays = true;
  // The switches show what the configuration holds, also after a reset of the record.
  if (playAlone) playAlone->setIsOnWithoutNotify(Core::Config.playAlone);
  if (computerPlays) computerPlays->setIsOnWithoutNotify(Core::Config.computerPlays);
  setupMemory::keep(Core::Config, curDesignIndex);
}

void interfaceController::ChangePlayAlone() {
  if (playAlone) Core::Config.playAlone = playAlone->isOn();
  setupMemory::keep(Core::Config, curDesignIndex);
}

void interfaceController::ChangeComputerPlays() {
  if (computerPlays) Core::Config.computerPlays = computerPlays->isOn();
  setupMemory::keep(Core::Config, curDesignIndex);
}

void interfaceController::setDesign(int incrementer) {
  if (gc) play(gc->soundClick);
  const int before = curDesignIndex;
  // With no design in the scene the index stays at 0 and there is no preview to show.
  const int last = std::max(0, static_cast<int>(designs.size()) - 1);
  curDesignIndex = std::clamp(curDesignIndex + incrementer, 0, last);
  if (currentDesign && curDesignIndex < static_cast<int>(designs.size()))
    currentDesign->texture = designs[static_cast<std::size_t>(curDesignIndex)];
  if (curDesignIndex != before) refreshWithDesign(curDesignIndex);
  // Locked designs can be browsed but not played. The key counts from 0 and the label from 1, so
  // index 2 reads "SKIN2" and shows "3".
  const bool unlocked = tp::prefs().getInt("SKIN" + std::to_string(curDesignIndex)) == 1;
  if (startGameButton) startGameButton->interactable = unlocked;
  setShown(locked, !unlocked);
  setShown(panelBuyDesign, !unlocked);
  setLabel(designIndexLbl, std::to_string(curDesignIndex + 1));
  setupMemory::keep(Core::Config, curDesignIndex);
}

void interfaceController::BuyDesign() {
  tp::PrefStore& store = tp::prefs();
  const int coins = store.getInt("COINS");
  // Too few coins ends the purchase silently: 499 buys nothing, while 620 leaves 120.
  if (coins < kDesignPrice) return;
  if (gc) play(gc->soundBuy);
  // Price and design are written as one group, so that neither is stored without the other.
  store.writeTogether([&] {
    store.setInt("COINS", coins - kDesignPrice);
    store.setInt("SKIN" + std::to_string(curDesignIndex), 1);
  });
  // A step of 0 reads the key just written, which enables the start button and hides the lock and
  // the purchase panel.
  setDesign(0);
}

void interfaceController::StartGame(bool repeatingLevel) {
  if (gc) play(gc->soundClick);
  // Coming from setup the preview tower is already built; a repeated game needs a fresh one.
  if (repeatingLevel) refreshWithDesign(curDesignIndex);
  // The tutorial must come last: ShowGamePanel sets time running, and an opened tutorial stops it
  // again.
  ShowGamePanel();
  if (gc) gc->InitNewGame();
  ShowPanelTutorial();
}

void interfaceController::ShowGamePanel() {
  coinsStillCounting = 0;  // leaving the finish panel ends its count-up
  if (gc) tp::Time::setTimeScale(gc->gameSpeed);
  setShown(panelConfig, false);
  setShown(panelFinish, false);
  setShown(panelOptions, false);
  setShown(panelJuego, true);
}

void interfaceController::ShowPanelOptions() {
  tp::Time::setTimeScale(0);
  setShown(panelConfig, false);
  setShown(panelFinish, false);
  setShown(panelJuego, false);
  setShown(panelOptions, true);
}

// Works as a toggle: the first call opens the tutorial and stops time, the next closes it and
// resumes the game's speed.
void interfaceController::ShowPanelTutorial() {
  tp::PrefStore& store = tp::prefs();
  if (store.getInt("TUTORIALDONE") == 1 || !panelTutorial) return;
  if (panelTutorial->activeSelf()) {
    if (gc) tp::Time::setTimeScale(gc->gameSpeed);
    // Stored on closing, not on opening, so a player who quits with the tutorial open sees it
    // again.
    store.setInt("TUTORIALDONE", 1);
    panelTutorial->setActive(false);
  } else {
    tp::Time::setTimeScale(0);
    panelTutorial->setActive(true);
  }
}

void interfaceController::showSwitch(tp::UiImage* icon, tp::UiText* state, bool on) {
  if (icon) icon->color = tp::Color::white().withAlpha(on ? 1.0f : 0.25f);
  setLabel(state, on ? "ON" : "OFF");
}

void interfaceController::VolumeControl(const std::string& type) {
  // An untouched switch counts as on, so its first press stores 0 and mutes the source at once.
  const bool on = !soundSwitchOn(type);
  tp::prefs().setInt(type, on ? 1 : 0);
  if (type == "Sound_SFX") {
    showSwitch(SFXImage, SFXState, on);
    if (SFX_Source) SFX_Source->mute = !on;
  }
  if (type == "Sound_Music") {
    showSwitch(MusicImage, MusicState, on);
    if (Music_Source) Music_Source->mute = !on;
  }
}
