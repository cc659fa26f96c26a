#pragma once
// scaleZoom: pulses its object's scale: grows by targetScale percent in steps of
// refreshRate milliseconds over duration milliseconds, shrinks back the same way,
// pauses a whole number of seconds drawn from [sleepBetweenMin, sleepBetweenMax)
// milliseconds, and starts again; with oneShot, one pulse per StartShot().
#include "platform/engine/world.h"

class scaleZoom : public tp::BehaviourOf<scaleZoom> {
 public:
  float targetScale = 10;
  float duration = 3000;
  float refreshRate = 50;
  int sleepBetweenMin = 0;
  int sleepBetweenMax = 0;
  bool oneShot = false;
  float unit = 0;
  tp::Vec3 originalSize;
  tp::Vec3 targetSize;

  void created() override;

  void ZoomIn();
  void ZoomOut();
  void StartShot();

 private:
  float interval() const { return refreshRate / 1000; }
  void repeatZoomIn(float delay);
};
