#pragma once
// The tuning of a PhysicsWorld. The defaults hold a tower of up to 26 floors of
// 3 x 0.6 x 1 blocks standing, and let single blocks be pushed out of it, at a cost
// a phone can carry.
#include "platform/engine/math.h"

namespace tp {

struct PhysicsSettings {
  Vec3 gravity{0, -9.81f, 0};
  // Internal steps per 0.02 s tick, and solver passes per internal step.
  int substeps = 1;
  int solverIterations = 10;
  // Per volume; a contact uses the product of its two volumes' values.
  float friction = 0.5f;
  float restitution = 0;
  // Keep resting contact points where they were as long as friction holds them, so
  // stacks do not creep sideways.
  bool frictionAnchors = true;
  // Share of the penetration of resting contacts removed per internal step.
  float contactErrorReduction = 0.2f;
  float linearDamping = 0;
  float angularDamping = 0;
  // A body below both speeds for sleepAfter seconds may sleep; a group of touching
  // bodies sleeps when all of them may.
  bool sleeping = true;
  float sleepLinearSpeed = 0.2f;
  float sleepAngularSpeed = 0.2f;
  float sleepAfter = 1.0f;
  // Two volumes touch while their nearest points are at most this far apart.
  float contactDistance = 0.005f;
};

}  // namespace tp
