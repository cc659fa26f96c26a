/*
 * Does the sample arithmetic under the instruments: it sizes and mixes buffers, shapes them, and
 * produces waves, noise and filtered output. Durations come in seconds and become sample counts at
 * kRate, while wave functions take their phase in cycles, not radians. Oscillator, noise and
 * filter objects carry state between samples, so each sound needs its own.
 */
#include "platform/audio/synth_dsp.h"

#include <algorithm>
#include <cmath>

namespace tp::synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;
}

std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate)); }

float noteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

void mixAt(Signal& into, const Signal& part, std::size_t at, float gain) {
  if (into.size() < at + part.size()) into.resize(at + part.size(), 0.0f);
  for (std::size_t i = 0; i < part.size(); ++i) into[at + i] += part[i] * gain;
}

void mixWrapped(Signal& into, const Signal& part, std::size_t at, float gain) {
  if (into.empty()) return;
  const std::size_t n = into.size();
  std::size_t pos = at % n;
  for (std::size_t i = 0; i < part.size();) {
    // Copies in runs up to the loop's end. With n = 10, at = 8 and a part of 5, two samples land
    // on 8 and 9, then three on 0 to 2; a part longer than the loop goes round again.
    const std::size_t run = std::min(part.size() - i, n - pos);
    for (std::size_t k = 0; k < run; ++k) into[pos + k] += part[i + k] * gain;
    i += run;
    pos = 0;
  }
}

void fadeEdges(Signal& s, double fadeInSeconds, double fadeOutSeconds) {
  // Capped at the signal's length; on very short signals the two fades overlap and multiply.
  const std::size_t in = std::min(samplesFor(fadeInSeconds), s.size());
  const std::size_t out = std::min(samplesFor(fadeOutSeconds), s.size());
  for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
  for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

float Adsr::level(float t, float held) const {
  if (t < 0) return 0;
  auto heldLevel = [this](float u) {
    if (u < attack) return u / attack;
    u -= attack;
    if (u < decay) return 1.0f - (1.0f - sustain) * (u / decay);
    return sustain;
  };
  if (t < held) return heldLevel(t);
  const float r = t - held;
  if (r >= release) return 0;
  // Release starts from the level reached at `held`, not from sustain: with attack 0.1 and held
  // 0.05 it falls from 0.5, so an early let-go makes no jump.
  return heldLevel(held) * (1.0f - r / release);
}

float decay(float t, float tau) { return t < 0 ? 0.0f : std::exp(-t / tau); }

float sine(float cycles) { return static_cast<float>(std::sin(kTwoPi * cycles)); }

float triangle(float cycles) {
  const float c = cycles - std::floor(cycles);
  return c < 0.5f ? 4.0f * c - 1.0f : 3.0f - 4.0f * c;
}

DecayingSine::DecayingSine(float hz, float tau, float gain)
    : cos_(std::cos(kTwoPi * hz / kRate)), sin_(std::sin(kTwoPi * hz / kRate)), amplitude_(gain),
      fade_(std::exp(-1.0 / (static_cast<double>(tau) * kRate))) {}

float Noise::next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
  // The top 24 bits divided by 2^23 give 0 up to just under 2, shifted to -1 up to just under 1.
  return static_cast<float>(r >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

void Svf::set(float cutoffHz, float q) {
  // Kept below half the sample rate, where the tangent would blow up.
  const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * kRate);
  const float g = static_cast<float>(std::tan(kTwoPi * 0.5 * fc / kRate));
  k_ = 1.0f / std::max(q, 0.05f);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

Svf::Out Svf::process(float x) {
  const float v3 = x - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  return {v2, v1, x - k_ * v1 - v2};
}

}  // namespace tp::synth
