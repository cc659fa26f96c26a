// The two music loops. Every note is mixed in with wrap-around, and the echo is run
// round the loop until it settles, so the end of a loop flows into its start.
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "assets/sounds.h"
#include "platform/audio/synth_cache.h"
#include "platform/audio/synth_voices.h"

namespace sounds {
using namespace tp;
using namespace tp::synth;

namespace {

class Loop {
 public:
  Loop(double bpm, int bars)
      : beat_(60.0 / bpm), left_(samplesFor(bars * 4 * beat_), 0.0f), right_(left_.size(), 0.0f) {}
  double beat() const { return beat_; }
  // pan -1 (left) .. 1 (right), at equal power.
  void add(const Signal& part, double beatPos, float gain, float pan = 0) {
    const double angle = (pan + 1.0) * 0.25 * 3.141592653589793;
    const std::size_t at = samplesFor(beatPos * beat_) % left_.size();
    mixWrapped(left_, part, at, gain * static_cast<float>(std::cos(angle)));
    mixWrapped(right_, part, at, gain * static_cast<float>(std::sin(angle)));
  }
  void echo(double leftBeats, double rightBeats, float feedback, float mix) {
    echoChannel(left_, samplesFor(leftBeats * beat_), feedback, mix);
    echoChannel(right_, samplesFor(rightBeats * beat_), feedback, mix);
  }
  AudioClipPtr finish(std::string name) const {
    std::vector<float> interleaved(left_.size() * 2);
    for (std::size_t i = 0; i < left_.size(); ++i) {
      interleaved[2 * i] = left_[i];
      interleaved[2 * i + 1] = right_[i];
    }
    return AudioClip::fromFloat(std::move(name), interleaved, 2);
  }

 private:
  static void echoChannel(Signal& s, std::size_t delay, float feedback, float mix) {
    const std::size_t n = s.size();
    if (delay == 0 || delay >= n) return;
    Signal wet(n, 0.0f);
    // Two rounds: the second starts from the tail the first left at the loop's end.
    for (int round = 0; round < 2; ++round)
      for (std::size_t i = 0; i < n; ++i) {
        const std::size_t from = (i + n - delay) % n;
        wet[i] = s[from] + feedback * wet[from];
      }
    for (std::size_t i = 0; i < n; ++i) s[i] += mix * wet[i];
  }

  double beat_;
  Signal left_, right_;
};

// Loops repeat their notes: each distinct note is rendered once per loop.
class Notes {
 public:
  const Signal& pluck(float midi, float seconds, float tau, float brightness) {
    auto [it, fresh] = plucks_.try_emplace({midi, seconds, tau, brightness});
    if (fresh) it->second = synth::pluck(noteHz(midi), seconds, tau, brightness);
    return it->second;
  }
  const Signal& pad(float midi, float held, const Adsr& env) {
    auto [it, fresh] = pads_.try_emplace({midi, held, env.attack, env.decay, env.sustain, env.release});
    if (fresh) it->second = synth::pad(noteHz(midi), held, env);
    return it->second;
  }

 private:
  std::map<std::array<float, 4>, Signal> plucks_;
  std::map<std::array<float, 6>, Signal> pads_;
};

struct Chord {
  float bass;
  std::array<float, 3> tones;
};

void addShaker(Loop& loop, double beatPos, std::uint64_t seed, float gain) {
  Signal hit(samplesFor(0.04), 0.0f);
  Noise noise(seed);
  Svf high;
  high.set(7000.0f, 0.7f);
  for (std::size_t i = 0; i < hit.size(); ++i)
    hit[i] = high.process(noise.next()).high * decay(static_cast<float>(i) / kRate, 0.008f);
  loop.add(hit, beatPos, gain, 0.35f);
}

// Each chord of the loop held for its bar on pads spread across the stereo field (the
// lowest tone at `leftmost`, the others stepping right by as much), and `eachBar(chord,
// start)` for the rest of that bar.
template <class EachBar>
void playChords(Loop& loop, Notes& notes, const std::array<Chord, 4>& chords, const Adsr& padEnv, float padLevel,
                float leftmost, EachBar eachBar) {
  const float barSeconds = static_cast<float>(4 * loop.beat());
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    const Chord& c = chords[bar];
    const double start = 4.0 * bar;
    for (std::size_t t = 0; t < c.tones.size(); ++t)
      loop.add(notes.pad(c.tones[t], barSeconds, padEnv), start, padLevel, leftmost - leftmost * static_cast<float>(t));
    eachBar(bar, c, start);
  }
}

}  // namespace

static AudioClipPtr renderMusicCalm() {
  // I - vi - IV - V in C, one chord a bar.
  static constexpr std::array<Chord, 4> kChords{{
      {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}}};
  static constexpr std::array<int, 8> kArpeggio{0, 1, 2, 3, 2, 1, 0, 1};
  Loop loop(100.0, 4);
  Notes notes;
  playChords(loop, notes, kChords, {0.6f, 0.6f, 0.8f, 1.2f}, 0.16f, -0.4f, [&](std::size_t, const Chord& c, double start) {
    for (int b : {0, 2}) loop.add(notes.pluck(c.bass, 1.4f, 0.45f, 0.2f), start + b, 0.5f);
    const std::array<float, 4> arp{c.tones[0] + 12, c.tones[1] + 12, c.tones[2] + 12, c.tones[0] + 24};
    for (std::size_t e = 0; e < kArpeggio.size(); ++e)
      loop.add(notes.pluck(arp[kArpeggio[e]], 1.2f, 0.3f, 0.35f), start + 0.5 * e, 0.2f,
               e % 2 == 0 ? -0.45f : 0.45f);
  });
  loop.echo(0.75, 1.0, 0.3f, 0.25f);
  return loop.finish("musicCalm");
}

static AudioClipPtr renderMusicPlayful() {
  // I - vi - ii - V in C under a bouncing mallet tune.
  static constexpr std::array<Chord, 4> kChords{{
      {48, {60, 64, 67}}, {45, {57, 60, 64}}, {50, {57, 62, 65}}, {43, {55, 59, 62}}}};
  struct Note {
    float midi;
    double beat;
  };
  static constexpr std::array<Note, 25> kTune{{
      {76, 0}, {79, 0.5}, {84, 1}, {79, 1.5}, {76, 2}, {79, 3},
      {76, 4}, {72, 4.5}, {76, 5}, {81, 5.5}, {79, 6}, {76, 7},
      {77, 8}, {81, 8.5}, {86, 9}, {81, 9.5}, {77, 10}, {74, 11},
      {79, 12}, {83, 12.5}, {86, 13}, {83, 13.5}, {79, 14}, {74, 14.5}, {71, 15}}};
  Loop loop(112.0, 4);
  Notes notes;
  playChords(loop, notes, kChords, {0.3f, 0.5f, 0.7f, 0.8f}, 0.07f, -0.3f, [&](std::size_t bar, const Chord& c, double start) {
    // A walking bass: root, third, fifth, third.
    const std::array<float, 4> walk{c.bass, c.tones[1] - 12, c.tones[2] - 12, c.tones[1] - 12};
    for (int b = 0; b < 4; ++b) loop.add(notes.pluck(walk[b], 0.8f, 0.28f, 0.3f), start + b, 0.45f);
    for (int b = 0; b < 4; ++b) addShaker(loop, start + b + 0.5, 0x5A4E + bar * 4 + b, 0.06f);
  });
  for (std::size_t n = 0; n < kTune.size(); ++n)
    loop.add(notes.pluck(kTune[n].midi, 0.9f, 0.2f, 0.25f), kTune[n].beat, 0.32f, n % 2 == 0 ? -0.25f : 0.25f);
  loop.echo(0.75, 0.5, 0.25f, 0.2f);
  return loop.finish("musicPlayful");
}

AudioClipPtr musicCalm() { return renderOnce("musicCalm", renderMusicCalm); }
AudioClipPtr musicPlayful() { return renderOnce("musicPlayful", renderMusicPlayful); }

}  // namespace sounds
