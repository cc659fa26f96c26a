#pragma once
// The tuning of the small-step contact solver (see soft_step_solver.h); kept apart so
// that the settings need no Bullet header.

namespace tp {

struct SoftStepTuning {
  int substeps = 4;  // small steps a tick
  // Bodies younger than settlingTime (none, by default) are solved on their own
  // springs and steps, with extra relaxing rounds, while they find their contacts.
  float settlingTime = 0.0f;
  int settlingSubsteps = 4;
  int settlingRelaxRounds = 0;  // per small step of such a group, before the spring's
  float settlingHertz = 30.0f;
  // The contact spring's frequency and damping, and the fastest an overlap is pushed
  // out (units/s).
  float contactHertz = 30.0f;
  float dampingRatio = 10.0f;
  float pushOutSpeed = 3.0f;
  // Boxes find their contacts while up to twice this far apart, so that a stack laid
  // face on face holds from its first step instead of falling into its contacts.
  float boxContactMargin = 0.01f;
};

}  // namespace tp
