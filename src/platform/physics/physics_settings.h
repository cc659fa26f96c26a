#pragma once
// The tuning of a PhysicsWorld, with general defaults; a game sets what it is tuned
// for.
#include "platform/engine/math.h"
#include "platform/physics/soft_step_tuning.h"

namespace tp {

struct PhysicsSettings {
  Vec3 gravity{0, -9.81f, 0};
  // Per volume; a contact uses the product of its two volumes' values.
  float friction = 0.5f;
  float restitution = 0;
  // Resting contact points stay where they are while friction holds them, so that
  // stacks do not creep sideways.
  bool frictionAnchors = true;
  // A group of touching bodies that all stayed below both speeds for sleepAfter seconds
  // falls asleep (see PhysicsWorld for what wakes it).
  bool sleeping = true;
  float sleepLinearSpeed = 0.2f;
  float sleepAngularSpeed = 0.2f;
  float sleepAfter = 1.0f;
  // Two volumes touch while their nearest points are at most this far apart (resting
  // neighbours at exactly 0 would flicker in and out of contact).
  float contactDistance = 0.005f;
  // The contact solver (see soft_step_solver.h).
  SoftStepTuning softStep;
};

}  // namespace tp
