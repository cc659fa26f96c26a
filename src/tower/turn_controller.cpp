#include "tower/turn_controller.h"

#include <string>

tp::Routine turnController::NextTurn(int newPlayer) {
  if (turnLbl) turnLbl->text = "Player " + std::to_string(newPlayer);
  co_await tp::nextFrame();
}

void turnController::ShowComputerTurn() {
  if (turnLbl) turnLbl->text = "Computer";
}
