#pragma once
// The tuning of a PhysicsWorld. The defaults hold towers of up to 26 floors of
// 3 x 0.6 x 1 blocks standing and let single blocks be pushed out of them, at a cost a
// phone can carry (see the tower bed in bench/).
#include "platform/engine/math.h"
#include "platform/physics/soft_step_tuning.h"

namespace tp {

struct PhysicsSettings {
  Vec3 gravity{0, -9.81f, 0};
  // Internal steps per 0.02 s tick, and solver passes per internal step (these and the
  // settling ones below are Bullet's solver's, used when softStep.substeps is 0).
  int substeps = 1;
  int solverIterations = 10;
  // A freshly made stack needs more passes to find the forces that hold it up: a group
  // of touching bodies with one younger than settlingTime seconds gets settlingIterations.
  int settlingIterations = 30;
  float settlingTime = 2.0f;
  // While such a body is awake, the tick is also cut into this many internal steps:
  // laid exactly on each other, blocks find their contacts only as they sink in, and
  // in a whole tick a fresh tower sinks and bounces back by up to 0.1 (26 floors).
  int settlingSubsteps = 8;
  // Per volume; a contact uses the product of its two volumes' values.
  float friction = 0.5f;
  float restitution = 0;
  // Resting contact points stay where they are while friction holds them, so that
  // stacks do not creep sideways.
  bool frictionAnchors = true;
  // Share of the overlap of touching volumes removed per internal step.
  float contactErrorReduction = 0.2f;
  // A group of touching bodies that all stayed below both speeds for sleepAfter seconds
  // falls asleep (see PhysicsWorld for what wakes it).
  bool sleeping = true;
  float sleepLinearSpeed = 0.2f;
  float sleepAngularSpeed = 0.2f;
  float sleepAfter = 1.0f;
  // Two volumes touch while their nearest points are at most this far apart (resting
  // neighbours at exactly 0 would flicker in and out of contact).
  float contactDistance = 0.005f;
  // The small-step contact solver, in place of Bullet's own (and of solverIterations and
  // the settling passes above) while its substeps are above 0, as by default: it holds a
  // tall tower awake, where Bullet's solver lets it creep and fall, and a fresh tower laid
  // touching stands where it was laid (see bench/tower_bed). substeps = 0 goes back to
  // Bullet's solver.
  SoftStepTuning softStep;
};

}  // namespace tp
