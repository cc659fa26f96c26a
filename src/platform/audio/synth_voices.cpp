/*
 * Renders single notes into buffers of samples, either by adding up decaying sine partials or by
 * running oscillators, noise and a filter sample by sample. The whole-note calls are built on the
 * stepwise ones, so both give the same samples as long as the steps run in the same order on one
 * buffer.
 */
#include "platform/audio/synth_voices.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tp::synth {

Signal bell(float hz, float seconds) {
  struct Partial {
    float ratio, gain, tau;
  };
  // Ratios near those of a small struck bar: warm fundamental, glassy overtones.
  static constexpr std::array<Partial, 5> kPartials{{
      {1.0f, 1.0f, 0.55f}, {2.0f, 0.30f, 0.35f}, {2.76f, 0.22f, 0.25f}, {5.40f, 0.10f, 0.12f}, {8.93f, 0.04f, 0.06f}}};
  Signal s(samplesFor(seconds), 0.0f);
  for (const Partial& p : kPartials) {
    const float f = hz * p.ratio;
    // Stays clear of half the sample rate, where partials would fold back as false pitches: the
    // limit is 19845 Hz, so at 2500 Hz the 8.93 partial (22325 Hz) is left out.
    if (f > 0.45f * kRate) continue;
    DecayingSine partial(f, p.tau, p.gain);
    for (std::size_t i = 0; i < s.size() && partial.audible(); ++i) s[i] += partial.next();
  }
  fadeEdges(s, 0.002, 0.02);
  return s;
}

bool pluckPartial(Signal& s, float hz, int n, float tau, float brightness) {
  const float f = hz * n;
  // Higher harmonics would lie above the limit too, so false lets the caller stop.
  if (f > 0.45f * kRate) return false;
  // With brightness 0.5 the third harmonic gets 0.25 / 3, about 0.083; brightness 0 leaves the
  // fundamental alone.
  const float gain = std::pow(brightness, static_cast<float>(n - 1)) / static_cast<float>(n);
  const float partialTau = tau / std::pow(static_cast<float>(n), 0.8f);
  DecayingSine partial(f, partialTau, gain);
  for (std::size_t i = 0; i < s.size() && partial.audible(); ++i) s[i] += partial.next();
  return true;
}

void pluckEdges(Signal& s) { fadeEdges(s, 0.003, 0.03); }

Signal pluck(float hz, float seconds, float tau, float brightness) {
  Signal s(samplesFor(seconds), 0.0f);
  for (int n = 1; n <= 6 && pluckPartial(s, hz, n, tau, brightness); ++n) {
  }
  pluckEdges(s);
  return s;
}

PadVoice::PadVoice(float hz, float held, const Adsr& env)
    : hz_(hz),
      held_(held),
      env_(env),
      size_(samplesFor(held + env.release)),
      detune_{1.0f, std::pow(2.0f, 7.0f / 1200.0f), std::pow(2.0f, -7.0f / 1200.0f)},
      sub_(hz * 0.5f, 1e9f, 0.5f) {  // an undying sine an octave down
  lowpass_.set(hz * 3.0f, 0.6f);
}

bool PadVoice::fill(Signal& s, std::size_t count) {
  const std::size_t end = std::min(size_, next_ + count);
  // Counting through a reference keeps the position between calls, as the phases and the filter
  // keep theirs.
  for (std::size_t& i = next_; i < end; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float x = sub_.next();
    for (std::size_t v = 0; v < phases_.size(); ++v) x += triangle(phases_[v].step(hz_ * detune_[v]));
    s[i] = lowpass_.process(x).low * env_.level(t, held_);
  }
  return next_ == size_;
}

Signal pad(float hz, float held, const Adsr& env) {
  PadVoice voice(hz, held, env);
  Signal s(voice.size(), 0.0f);
  voice.fill(s, voice.size());
  return s;
}

Signal knock(float startHz, float endHz, float tau, float noiseAmount, std::uint64_t seed) {
  // After seven decay times the body is down to about 0.0009, so little is cut off.
  Signal s(samplesFor(tau * 7.0f), 0.0f);
  Phase ph;
  Noise noise(seed);
  Svf band;
  band.set(startHz * 1.5f, 3.0f);
  const float glideTau = tau * 0.6f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Going from 200 to 50 Hz, the pitch is near 105 Hz after one glideTau.
    const float f = endHz + (startHz - endHz) * decay(t, glideTau);
    const float body = sine(ph.step(f)) * decay(t, tau);
    const float strike = band.process(noise.next()).band * decay(t, tau * 0.3f);
    s[i] = body + noiseAmount * strike;
  }
  fadeEdges(s, 0.0005, 0.005);
  return s;
}

}  // namespace tp::synth
