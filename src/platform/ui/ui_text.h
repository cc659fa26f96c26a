#pragma once
// A text label aligned in the element's rectangle. Labels are not raycast targets by
// default, so a caption does not swallow presses meant for the scene below it.
#include <string>

#include "platform/engine/world.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_style.h"

namespace tp {

class UiText : public BehaviourOf<UiText>, public UiGraphic {
 public:
  UiText() { raycastTarget = false; }
  explicit UiText(std::string t) : UiText() { text = std::move(t); }

  std::string text;  // UTF-8; '\n' breaks lines
  float size = UiStyle::textSize;  // line height in reference units
  Color color = UiStyle::ink;
  HAlign halign = HAlign::Center;
  VAlign valign = VAlign::Middle;
  bool bold = false;
  bool wrap = false;
  Color outline = Color::clear();  // alpha above 0: outlined

  void emit(UiDrawContext& context, const Rect& screenRect) override;
};

}  // namespace tp
