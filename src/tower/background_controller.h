#pragma once
// Paints a vertical two-colour gradient behind the scene, and paints it again within one
// physics tick whenever either colour changes.
#include "platform/engine/world.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_raw_image.h"

class backgroundController : public tp::BehaviourOf<backgroundController> {
 public:
  tp::UiRawImage* img = nullptr;
  tp::Color colorUp = tp::Color::white();
  tp::Color colorDown = tp::Color::white();
  // 1 pixel wide, 2 high; made when the object is created and owned here.
  tp::TexturePtr backgroundTexture;
  tp::Color prevColorUp = tp::Color::clear();
  tp::Color prevColorDown = tp::Color::clear();

  // `color1` at the bottom, `color2` at the top.
  void SetColor(tp::Color color1, tp::Color color2);

  void created() override;
  void physicsTick() override;

  // Colours closer than this (sum of squared channel differences) count as equal.
  static bool sameColor(tp::Color a, tp::Color b);
};
