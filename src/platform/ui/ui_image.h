#pragma once
// A picture: a rounded rectangle in a colour, optionally with a texture and a vertical
// gradient towards gradientTop. Plain colour when there is no texture.
#include "platform/engine/world.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_style.h"

namespace tp {

class UiImage : public BehaviourOf<UiImage>, public UiGraphic {
 public:
  Color color = Color::white();
  TexturePtr texture;
  float cornerRadius = UiStyle::cornerRadius;  // reference units; clamped to half the shorter side
  Color gradientTop = Color::clear();  // alpha above 0: blend from color (bottom) to this (top)

  void emit(UiDrawContext& context, const Rect& screenRect) override;
};

}  // namespace tp
