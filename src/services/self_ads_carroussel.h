#pragma once
// selfAdsCarroussel: shows promoted games in turn, each with its clip and name: a fade
// in, a few seconds on show, a fade out, then the next, cycling through the list. A tap
// (OpenGame) opens the store page of the game on show. It runs while its object is
// active and takes up again, from a fade in, at the item it was on. A single item fades
// in once and stays.
#include <string>
#include <vector>

#include "platform/audio/video_clip.h"
#include "platform/audio/video_player.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_raw_image.h"
#include "platform/ui/ui_text.h"

class selfAdsCarroussel : public tp::BehaviourOf<selfAdsCarroussel> {
 public:
  std::vector<std::string> URLs;  // store package identifiers
  std::vector<tp::VideoClipPtr> videos;
  std::vector<std::string> names;
  float fadeDuration = 0.5f;
  float showDuration = 5;
  tp::VideoPlayer* vPlayer = nullptr;
  tp::UiRawImage* iconHolder = nullptr;
  tp::UiText* nameHolder = nullptr;

  void becameActive() override;
  void becameInactive() override;
  // The carousel's tap button.
  void OpenGame();

  // The item on show (or next to be shown).
  int currentIndex() const { return curIndex; }

 private:
  tp::Routine DoCarroussel();
  bool listsUsable() const;
  void setAlpha(float a);

  bool cancelTransition = false;
  int curIndex = 0;
};
