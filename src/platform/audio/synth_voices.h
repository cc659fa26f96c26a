#pragma once
// The instruments the sound effects and music loops are played on.
#include <cstdint>

#include "platform/audio/synth_dsp.h"

namespace tp::synth {

// A struck bell: inharmonic partials with the higher ones dying first.
Signal bell(float hz, float seconds);
// A plucked tone made of harmonics that fade faster the higher they are. `tau` is the
// decay time of the fundamental; `brightness` 0..1 weights the upper harmonics.
Signal pluck(float hz, float seconds, float tau, float brightness);
// A soft, wide pad note: detuned triangles through a gentle lowpass, shaped by `env`
// and held for `held` seconds.
Signal pad(float hz, float held, const Adsr& env);
// A short knock: a sine gliding from `startHz` to `endHz`, decaying with `tau`, with a
// band of noise around the pitch for the strike.
Signal knock(float startHz, float endHz, float tau, float noiseAmount, std::uint64_t seed);

}  // namespace tp::synth
