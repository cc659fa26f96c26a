/*
 * Renders each note into a fresh buffer by summing oscillators sample by sample. bell() and
 * pluck() add up decaying sines one partial at a time, pad() runs detuned triangles and a
 * sub-octave through a lowpass, and knock() joins a gliding sine with filtered noise. All but
 * pad(), whose envelope shapes its ends, finish with short edge fades.
 */
#include "platform/audio/synth_voices.h"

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
    // Partials near or above half the sample rate would fold back as false tones. For hz = 2500
    // the last one, at 22325 Hz, is left out.
    if (f > 0.45f * kRate) continue;
    DecayingSine partial(f, p.tau, p.gain);
    for (std::size_t i = 0; i < s.size() && partial.audible(); ++i) s[i] += partial.next();
  }
  fadeEdges(s, 0.002, 0.02);
  return s;
}

Signal pluck(float hz, float seconds, float tau, float brightness) {
  Signal s(samplesFor(seconds), 0.0f);
  for (int n = 1; n <= 6; ++n) {
    const float f = hz * n;
    if (f > 0.45f * kRate) break;
    // With brightness 0.5 the first three gains are 1, 0.25 and about 0.083; with 0 only the
    // fundamental sounds.
    const float gain = std::pow(brightness, static_cast<float>(n - 1)) / static_cast<float>(n);
    const float partialTau = tau / std::pow(static_cast<float>(n), 0.8f);
    DecayingSine partial(f, partialTau, gain);
    for (std::size_t i = 0; i < s.size() && partial.audible(); ++i) s[i] += partial.next();
  }
  fadeEdges(s, 0.003, 0.03);
  return s;
}

Signal pad(float hz, float held, const Adsr& env) {
  Signal s(samplesFor(held + env.release), 0.0f);
  // One voice in tune and two 7 cents either side, so they beat slowly against each other.
  const std::array<float, 3> detune{1.0f, std::pow(2.0f, 7.0f / 1200.0f), std::pow(2.0f, -7.0f / 1200.0f)};
  std::array<Phase, 3> phases{};
  DecayingSine sub(hz * 0.5f, 1e9f, 0.5f);  // an undying sine an octave down
  Svf lowpass;
  lowpass.set(hz * 3.0f, 0.6f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float x = sub.next();
    for (std::size_t v = 0; v < phases.size(); ++v) x += triangle(phases[v].step(hz * detune[v]));
    s[i] = lowpass.process(x).low * env.level(t, held);
  }
  return s;
}

Signal knock(float startHz, float endHz, float tau, float noiseAmount, std::uint64_t seed) {
  // After seven time constants the body is down to about 0.001, so little is cut off.
  Signal s(samplesFor(tau * 7.0f), 0.0f);
  Phase ph;
  Noise noise(seed);
  Svf band;
  band.set(startHz * 1.5f, 3.0f);
  const float glideTau = tau * 0.6f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float f = endHz + (startHz - endHz) * decay(t, glideTau);
    const float body = sine(ph.step(f)) * decay(t, tau);
    const float strike = band.process(noise.next()).band * decay(t, tau * 0.3f);
    s[i] = body + noiseAmount * strike;
  }
  fadeEdges(s, 0.0005, 0.005);
  return s;
}

}  // namespace tp::synth
