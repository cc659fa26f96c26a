/*
 * Keeps a switch's value and draws it as a track, a knob shadow and a knob. The value changes at
 * once, while the knob and the track colour catch up over the following emit calls.
 */
#include "platform/ui/ui_toggle.h"

#include <algorithm>

namespace tp {
namespace {
constexpr float kKnobTravelSeconds = 0.12f;
}  // namespace

void UiToggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.invoke(on);
}

void UiToggle::emit(UiDrawContext& context, const Rect& r) {
  float target = isOn_ ? 1.0f : 0.0f;
  // A switch seen for the first time shows its value at once instead of gliding to it.
  if (!drawn_) knob_ = target;
  drawn_ = true;
  // A full travel takes 0.12 s, so a frame of 0.03 s moves the knob by a quarter; min and max stop
  // it at the target.
  float step = context.realDeltaTime / kKnobTravelSeconds;
  knob_ = knob_ < target ? std::min(target, knob_ + step) : std::max(target, knob_ - step);

  float radius = std::min(r.w, r.h) * 0.5f;
  OverlayQuad track;
  track.rect = r;
  track.color = context.tinted(lerp(offColor, onColor, knob_));
  track.cornerRadius = radius;
  context.overlay.addQuad(track);

  // In a 100 by 50 rectangle pad is 5 and d is 40, so x runs from r.x + 5 to r.x + 55.
  float pad = std::min(r.w, r.h) * 0.1f;
  float d = std::min(r.w, r.h) - 2 * pad;
  float x = r.x + pad + (r.w - 2 * pad - d) * knob_;
  OverlayQuad knobShadow;
  knobShadow.rect = {x, r.y + pad - d * 0.06f, d, d};
  knobShadow.color = context.tinted(UiStyle::shadow);
  knobShadow.cornerRadius = d * 0.5f;
  context.overlay.addQuad(knobShadow);

  OverlayQuad knob;
  knob.rect = {x, r.y + pad, d, d};
  knob.color = context.tinted(knobColor);
  knob.cornerRadius = d * 0.5f;
  context.overlay.addQuad(knob);
}

}  // namespace tp
