#pragma once
// A button: a press and a release over it calls onClick, when it is interactable and
// active. Its look comes from the graphics on its object and children (usually a
// UiImage and a UiText); while pressed they darken and shrink a little, while unusable
// they fade, and a soft shadow lies under its image.
#include "platform/engine/world.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_selectable.h"

namespace tp {

class UiButton : public BehaviourOf<UiButton>, public UiSelectable {
 public:
  UiEvent<> onClick;
  bool dropShadow = true;

  void activate() override { onClick.invoke(); }
};

}  // namespace tp
