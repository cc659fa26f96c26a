/*
 * Picks a background on creation and at each ChangeBackground call, with the latest created object
 * reachable through instance.
 */
#include "effects/back_color_change_script.h"

#include "platform/engine/random.h"

BackColorChangeScript* BackColorChangeScript::instance = nullptr;

void BackColorChangeScript::created() {
  instance = this;
  ChangeBackground();
}

void BackColorChangeScript::destroyed() {
  // A newer object may already have taken over instance, and its pointer must stay.
  if (instance == this) instance = nullptr;
}

void BackColorChangeScript::ChangeBackground() {
  if (Backgrounds.empty()) return;
  rand = tp::Random::range(0, static_cast<int>(Backgrounds.size()));
  if (MainImg) MainImg->texture = Backgrounds[static_cast<std::size_t>(rand)];
}
