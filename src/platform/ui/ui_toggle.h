#pragma once
// An on/off switch drawn as a rounded track with a round knob. A completed press flips
// it; onValueChanged gets the new value whenever it changes.
#include "platform/engine/world.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_style.h"

namespace tp {

class UiToggle : public BehaviourOf<UiToggle>, public UiSelectable, public UiGraphic {
 public:
  UiToggle() = default;
  explicit UiToggle(bool on) : isOn_(on), knob_(on ? 1.0f : 0.0f) {}

  UiEvent<bool> onValueChanged;
  Color onColor = UiStyle::mint;
  Color offColor = UiStyle::switchOff;
  Color knobColor = Color::white();

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on) { isOn_ = on; }
  void activate() override { setIsOn(!isOn_); }

  // Where the knob is drawn: 0 at the off end, 1 at the on end; it glides on real time.
  float knobPosition() const { return knob_; }
  void emit(UiDrawContext& context, const Rect& screenRect) override;

 private:
  bool isOn_ = false;
  float knob_ = 0;
  bool drawn_ = false;
};

}  // namespace tp
