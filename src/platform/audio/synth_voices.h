#pragma once
// The instruments the sound effects and music loops are played on.
#include <array>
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
// The same notes made a piece at a time, for a render spread over many frames; the
// samples come out exactly as the whole-note calls above give them.
// pluck() is pluckPartial() for n = 1..6 (until one answers false), then pluckEdges().
bool pluckPartial(Signal& s, float hz, int n, float tau, float brightness);
void pluckEdges(Signal& s);
// pad() is a PadVoice filled from start to end.
class PadVoice {
 public:
  PadVoice(float hz, float held, const Adsr& env);
  std::size_t size() const { return size_; }
  // Renders up to `count` more samples into `s` (sized size()); true once the note is whole.
  bool fill(Signal& s, std::size_t count);

 private:
  float hz_, held_;
  Adsr env_;
  std::size_t size_, next_ = 0;
  std::array<float, 3> detune_;
  std::array<Phase, 3> phases_{};
  DecayingSine sub_;
  Svf lowpass_;
};
// A short knock: a sine gliding from `startHz` to `endHz`, decaying with `tau`, with a
// band of noise around the pitch for the strike.
Signal knock(float startHz, float endHz, float tau, float noiseAmount, std::uint64_t seed);

}  // namespace tp::synth
