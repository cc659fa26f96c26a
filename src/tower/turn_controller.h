#pragma once
// The turn banner: a picture and a label that names the player whose turn it is.
#include "platform/engine/world.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

class turnController : public tp::BehaviourOf<turnController> {
 public:
  tp::UiImage* turnBox = nullptr;
  tp::UiText* turnLbl = nullptr;

  // Writes "Player <newPlayer>" into the label, waits one frame and ends.
  tp::Routine NextTurn(int newPlayer);
  // Names the computer's turn: "Computer".
  void ShowComputerTurn();
};
