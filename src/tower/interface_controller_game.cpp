// What the game reports, shown on the panels.
#include <string>

#include "tower/interface_controller.h"
#include "tower/show_text_for_seconds.h"

void interfaceController::ControllerReady() { ShowConfigPanel(); }

void interfaceController::CoinsEarned(int coins) {
  if (addCoin) addCoin->ShowIt("+" + std::to_string(coins), 2, 4, 2);
}

void interfaceController::clearGameTexts() {
  // A "+2" still fading would hang, frozen, over the next game.
  if (addCoin) addCoin->Hide();
}

void interfaceController::GameAbandoned() { clearGameTexts(); }

void interfaceController::GameEnded() {
  clearGameTexts();
  ShowFinishPanel();
}
