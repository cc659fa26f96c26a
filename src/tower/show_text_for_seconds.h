#pragma once
// A text that fades in, stays, and fades out, on game time. Only its alpha changes.
#include <string>

#include "platform/engine/world.h"
#include "platform/ui/ui_text.h"

class showTextForSeconds : public tp::BehaviourOf<showTextForSeconds> {
 public:
  // The label on the same object, found when the object first becomes active.
  tp::UiText* text = nullptr;

  // Returns at once; a second call starts a second fade alongside the first.
  void ShowIt(const std::string& textToShow, float fadeInDuration, float timeToShow, float fadeOutDuration);

  // Ends every fade and leaves the text unseen (alpha 0).
  void Hide();

  void becameActive() override;

 private:
  tp::Routine Fade(float fadeInDuration, float timeToShow, float fadeOutDuration);
  void setAlpha(float alpha);
  bool found_ = false;
};
