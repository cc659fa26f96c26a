#pragma once
// The tuning of the small-step contact solver (see soft_step_solver.h); kept apart so
// that the settings need no Bullet header.

namespace tp {

struct SoftStepTuning {
  int substeps = 4;  // small steps a tick
  // A group holding a body younger than settlingTime gets this many instead.
  int settlingSubsteps = 4;
  float settlingTime = 2.0f;
  int settlingRelaxRounds = 2;  // per small step of such a group, before the spring's
  // Stiffer springs (50 Hz at four small steps) pump a tall awake tower up by itself
  // within a minute; 30 Hz lets pushes shake it down (bench/tower_bed).
  float contactHertz = 40.0f;
  float settlingHertz = 50.0f;
  float dampingRatio = 10.0f;
  float pushOutSpeed = 3.0f;  // the fastest an overlap is pushed out, units/s
  // Boxes find their contacts while up to twice this far apart, so that a stack laid
  // face on face holds from its first step instead of falling into its contacts.
  float boxContactMargin = 0.01f;
};

}  // namespace tp
