#pragma once
// A picture of the mascot wearing the main texture of a material: the shop's preview
// and the menu's shop button show the character this way. It is painted again whenever
// the material's texture changes.
#include "platform/engine/world.h"
#include "platform/render/material.h"
#include "platform/ui/ui_raw_image.h"

class CharacterPortrait : public tp::BehaviourOf<CharacterPortrait> {
 public:
  static constexpr int kSize = 128;

  tp::MaterialPtr source;
  tp::UiRawImage* target = nullptr;

  void created() override;
  void afterFrameTick() override;

  // Paints the mascot in `skin` over the whole of `into` (transparent around it).
  static void paint(const tp::Texture* skin, tp::Texture& into);

 private:
  void repaint();
  tp::TexturePtr painted_;
  tp::TexturePtr shown_;
  bool drawn_ = false;
};
