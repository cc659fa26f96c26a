#pragma once
// A texture drawn as it is over the element (a video frame, a painted gradient), with
// a colour multiplied in and the part of the texture to show. White with no texture.
#include "platform/engine/world.h"
#include "platform/ui/ui_graphic.h"

namespace tp {

class UiRawImage : public BehaviourOf<UiRawImage>, public UiGraphic {
 public:
  TexturePtr texture;
  Color color = Color::white();
  Vec4 uvRect{0, 0, 1, 1};  // u0, v0, u1, v1

  void emit(UiDrawContext& context, const Rect& screenRect) override;
};

}  // namespace tp
