#pragma once
// The physics the tower is tuned for: towers of up to 26 floors of 3 x 0.6 x 1 blocks
// (40 awake, for two minutes and more) stand where they were laid, and single blocks
// can be pushed out of them, at a cost a phone can carry. bench/tower_bed measures
// each value against those goals.
#include "platform/physics/physics_settings.h"

inline tp::PhysicsSettings towerPhysics() {
  tp::PhysicsSettings s;
  // Stiffer springs (50 Hz at four small steps) pump a tall awake tower up by itself
  // within a minute; softer ones (30 Hz) let pushes shake it down.
  s.softStep.contactHertz = 40.0f;
  // A tower just laid, its blocks touching face on face, settles on stiffer springs
  // with extra relaxing for its first two seconds, so that it stands where it was laid.
  s.softStep.settlingTime = 2.0f;
  s.softStep.settlingHertz = 50.0f;
  s.softStep.settlingRelaxRounds = 2;
  return s;
}
