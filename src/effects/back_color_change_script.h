#pragma once
// BackColorChangeScript: shows one of its backgrounds, drawn at random, on MainImg.
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_image.h"

class BackColorChangeScript : public tp::BehaviourOf<BackColorChangeScript> {
 public:
  static BackColorChangeScript* instance;

  tp::UiImage* MainImg = nullptr;
  std::vector<tp::TexturePtr> Backgrounds;
  int rand = 0;

  void created() override;
  void destroyed() override;
  // With no backgrounds, MainImg keeps what it shows.
  void ChangeBackground();
};
