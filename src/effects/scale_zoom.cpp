/*
 * Runs the pulse as two named repeating invokes that hand over to each other: ZoomIn cancels
 * itself at the target and starts ZoomOut, which cancels itself at the original size and, unless
 * oneShot is set, schedules the next ZoomIn.
 */
#include "effects/scale_zoom.h"

#include "platform/engine/random.h"

void scaleZoom::created() {
  const tp::Vec3 s = object().localScale();
  originalSize = s;
  targetSize = s + s * (targetScale / 100);
  // With the defaults and a scale of 1 the target is 1.1, reached in 3000 / 50 = 60 steps of about
  // 0.00167.
  unit = (targetSize.x - s.x) / (duration / refreshRate);
  if (!oneShot) repeatZoomIn(0);
}

void scaleZoom::repeatZoomIn(float delay) {
  invokeRepeating("ZoomIn", delay, interval(), [this] { ZoomIn(); });
}

void scaleZoom::ZoomIn() {
  const tp::Vec3 s = object().localScale();
  if (s.x < targetSize.x) {
    object().setLocalScale(s + tp::Vec3(unit, unit, unit));
    return;
  }
  cancelInvoke("ZoomIn");
  invokeRepeating("ZoomOut", 0, interval(), [this] { ZoomOut(); });
}

void scaleZoom::ZoomOut() {
  const tp::Vec3 s = object().localScale();
  if (s.x > originalSize.x) {
    object().setLocalScale(s - tp::Vec3(unit, unit, unit));
    return;
  }
  cancelInvoke("ZoomOut");
  const int pause = tp::Random::range(sleepBetweenMin, sleepBetweenMax);
  // Whole seconds: the milliseconds left over are dropped.
  if (!oneShot) repeatZoomIn(static_cast<float>(pause / 1000));
}

void scaleZoom::StartShot() {
  // Both repeats are cancelled first; otherwise a shot during a pulse would leave ZoomIn and
  // ZoomOut pulling at the scale together.
  cancelInvoke("ZoomIn");
  cancelInvoke("ZoomOut");
  repeatZoomIn(0);
}
