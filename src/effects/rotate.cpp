/*
 * Keeps its own angle, read once at creation, and writes it back every frame, which overwrites
 * rotations set elsewhere.
 */
#include "effects/rotate.h"

void Rotate::created() { angle = object().eulerAngles(); }

void Rotate::frameTick() {
  angle.y += tp::Time::deltaTime() * 100;
  object().setEulerAngles(angle);
}
