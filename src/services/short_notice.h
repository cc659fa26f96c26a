#pragma once
// A short line over the game for a moment ("Not enough points"); a new one replaces the
// one on show and starts its time again.
#include <string>

#include "platform/engine/world.h"
#include "platform/ui/ui_text.h"

class ShortNotice : public tp::BehaviourOf<ShortNotice> {
 public:
  float seconds = 2;  // real seconds on show
  tp::SceneObject* pill = nullptr;  // shown with the text
  tp::UiText* label = nullptr;

  void created() override;
  void Show(const std::string& text);
  bool shown() const { return pill && pill->activeSelf(); }
  const std::string& text() const;

 private:
  tp::Routine hideLater();
  tp::RoutineId hiding_{};
};
