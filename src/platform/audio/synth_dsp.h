#pragma once
// Building blocks of the sound synthesiser: signals, envelopes, oscillators, filters and
// seeded noise. Everything is deterministic, so a clip comes out the same on every run.
#include <cstdint>
#include <vector>

namespace tp::synth {

constexpr int kRate = 44100;
using Signal = std::vector<float>;

std::size_t samplesFor(double seconds);
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float noteHz(float midiNote);

// Adds `part` into `into` starting at sample `at`, growing `into` if needed.
void mixAt(Signal& into, const Signal& part, std::size_t at, float gain = 1);
// Adds `part` into `into` starting at `at`, wrapping past the end back to the start:
// tails of notes near the end of a loop ring on into its beginning.
void mixWrapped(Signal& into, const Signal& part, std::size_t at, float gain = 1);
// Short linear fades at both ends so a clip never starts or stops with a click.
void fadeEdges(Signal& s, double fadeInSeconds, double fadeOutSeconds);

// Attack, decay to the sustain level, hold while the note is held, then release.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.2f;
  float level(float t, float held) const;
};
// exp(-t / tau): the natural decay of struck and plucked things.
float decay(float t, float tau);

// A phase that runs on as the frequency changes from sample to sample (glides).
class Phase {
 public:
  // Advances by one sample at `hz` and returns the phase before the step, in cycles 0..1.
  float step(float hz) {
    const float now = static_cast<float>(phase_);
    phase_ += static_cast<double>(hz) / kRate;
    if (phase_ >= 1.0) phase_ -= static_cast<long long>(phase_);
    return now;
  }

 private:
  double phase_ = 0;
};
float sine(float cycles);
float triangle(float cycles);

// A sine partial dying away exponentially, stepped by rotation: no trigonometry per
// sample, which keeps notes with many partials cheap to render.
class DecayingSine {
 public:
  DecayingSine(float hz, float tau, float gain);
  float next() {
    const float out = static_cast<float>(im_ * amplitude_);
    const double re = re_ * cos_ - im_ * sin_;
    im_ = re_ * sin_ + im_ * cos_;
    re_ = re;
    amplitude_ *= fade_;
    return out;
  }
  // Below -100 dB of full scale: the rest of the note can be skipped.
  bool audible() const { return amplitude_ > 1e-5; }

 private:
  double re_ = 1, im_ = 0, cos_, sin_, amplitude_, fade_;
};

// xorshift64*: uniform noise in [-1, 1] from a seed.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  float next();

 private:
  std::uint64_t state_;
};

// State-variable filter (trapezoidal form): stable while the cutoff moves every sample.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  void set(float cutoffHz, float q);
  Out process(float x);

 private:
  float k_ = 1.4142f, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

}  // namespace tp::synth
