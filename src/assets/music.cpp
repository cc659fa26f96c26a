// The two music loops. Every note is mixed in with wrap-around, and the echo is run
// round the loop until it settles, so the end of a loop flows into its start. A loop is
// rendered in short steps (prepareMusic runs some each frame) so that no frame carries it.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/sounds.h"
#include "platform/audio/staged_render.h"
#include "platform/audio/synth_voices.h"

namespace sounds {
using namespace tp;
using namespace tp::synth;

namespace {

using std::chrono::duration;
using std::chrono::steady_clock;

// Samples a step works through: a small share of a frame even on a slow phone.
constexpr std::size_t kSlice = 4096;

// Zeroes a buffer that ends up `size` long up to `end`: a big buffer cleared at once
// would take one step most of a frame.
template <class T>
void grow(std::vector<T>& v, std::size_t end, std::size_t size) {
  if (v.capacity() < size) v.reserve(size);
  v.resize(std::min(size, end));
}

// Each step of a song's render goes onto `work`; nothing is rendered until they run.
class Loop {
 public:
  Loop(double bpm, int bars, StagedRender& work)
      : beat_(60.0 / bpm), frames_(samplesFor(bars * 4 * beat_)), work_(work) {
    for (std::size_t from = 0; from < frames_; from += kSlice)
      work_.then([this, from] {
        grow(left_, from + kSlice, frames_);
        grow(right_, from + kSlice, frames_);
      });
  }
  double beat() const { return beat_; }
  // pan -1 (left) .. 1 (right), at equal power. `part` is whole by the time this step runs.
  void add(const Signal& part, double beatPos, float gain, float pan = 0) {
    const double angle = (pan + 1.0) * 0.25 * 3.141592653589793;
    const std::size_t at = samplesFor(beatPos * beat_) % frames_;
    const float leftGain = gain * static_cast<float>(std::cos(angle));
    const float rightGain = gain * static_cast<float>(std::sin(angle));
    work_.then([this, &part, at, leftGain, rightGain] {
      mixWrapped(left_, part, at, leftGain);
      mixWrapped(right_, part, at, rightGain);
    });
  }
  void echo(double leftBeats, double rightBeats, float feedback, float mix) {
    echoChannel(left_, samplesFor(leftBeats * beat_), feedback, mix);
    echoChannel(right_, samplesFor(rightBeats * beat_), feedback, mix);
  }
  // Interleaves the channels and scales them as AudioClip::fromFloat does, a slice a step.
  void finish(std::string name, AudioClipPtr& into) {
    for (std::size_t from = 0; from < frames_; from += kSlice)
      work_.then([this, from] {
        grow(interleaved_, 2 * (from + kSlice), frames_ * 2);
        for (std::size_t i = from; i < std::min(frames_, from + kSlice); ++i) {
          interleaved_[2 * i] = left_[i];
          interleaved_[2 * i + 1] = right_[i];
          loudest_ = std::max({loudest_, std::fabs(left_[i]), std::fabs(right_[i])});
        }
      });
    for (std::size_t from = 0; from < frames_ * 2; from += kSlice)
      work_.then([this, from] {
        grow(pcm_, from + kSlice, frames_ * 2);
        const float gain = AudioClip::gainFor(loudest_);
        for (std::size_t i = from; i < std::min(frames_ * 2, from + kSlice); ++i)
          pcm_[i] = AudioClip::toPcm(interleaved_[i], gain);
      });
    work_.then([this, name = std::move(name), &into] {
      into = std::make_shared<const AudioClip>(name, std::move(pcm_), 2);
      left_ = {};
      right_ = {};
      interleaved_ = {};
    });
  }

 private:
  // Two rounds: the second starts from the tail the first left at the loop's end.
  void echoChannel(Signal& s, std::size_t delay, float feedback, float mix) {
    const std::size_t n = frames_;
    if (delay == 0 || delay >= n) return;
    auto wet = std::make_shared<Signal>();
    for (std::size_t from = 0; from < n; from += kSlice) work_.then([wet, n, from] { grow(*wet, from + kSlice, n); });
    for (int round = 0; round < 2; ++round)
      for (std::size_t from = 0; from < n; from += kSlice)
        work_.then([&s, wet, n, delay, feedback, from] {
          Signal& w = *wet;
          for (std::size_t i = from; i < std::min(n, from + kSlice); ++i) {
            const std::size_t at = (i + n - delay) % n;
            w[i] = s[at] + feedback * w[at];
          }
        });
    for (std::size_t from = 0; from < n; from += kSlice)
      work_.then([&s, wet, n, mix, from] {
        for (std::size_t i = from; i < std::min(n, from + kSlice); ++i) s[i] += mix * (*wet)[i];
      });
  }

  double beat_;
  std::size_t frames_;
  StagedRender& work_;
  Signal left_, right_;
  std::vector<float> interleaved_;
  float loudest_ = 0;
  std::vector<std::int16_t> pcm_;
};

// Loops repeat their notes: each distinct note is rendered once per loop, in steps put
// before the first step that mixes it in.
class Notes {
 public:
  explicit Notes(StagedRender& work) : work_(work) {}
  const Signal& pluck(float midi, float seconds, float tau, float brightness) {
    auto [it, fresh] = plucks_.try_emplace({midi, seconds, tau, brightness});
    Signal& s = it->second;
    if (fresh) {
      const float hz = noteHz(midi);
      work_.then([&s, seconds] { s.assign(samplesFor(seconds), 0.0f); });
      for (int n = 1; n <= 6; ++n) work_.then([&s, hz, n, tau, brightness] { pluckPartial(s, hz, n, tau, brightness); });
      work_.then([&s] { pluckEdges(s); });
    }
    return s;
  }
  const Signal& pad(float midi, float held, const Adsr& env) {
    auto [it, fresh] = pads_.try_emplace({midi, held, env.attack, env.decay, env.sustain, env.release});
    Signal& s = it->second;
    if (fresh) {
      auto voice = std::make_shared<PadVoice>(noteHz(midi), held, env);
      work_.then([&s, voice] { s.assign(voice->size(), 0.0f); });
      for (std::size_t from = 0; from < voice->size(); from += kSlice) work_.then([&s, voice] { voice->fill(s, kSlice); });
    }
    return s;
  }

  // Lets go of the notes, one a step: many big buffers freed at once take a while too.
  void releaseIn(StagedRender& work) {
    for (auto& entry : plucks_) work.then([&s = entry.second] { s = {}; });
    for (auto& entry : pads_) work.then([&s = entry.second] { s = {}; });
    work.then([this] {
      plucks_.clear();
      pads_.clear();
    });
  }

 private:
  StagedRender& work_;
  std::map<std::array<float, 4>, Signal> plucks_;
  std::map<std::array<float, 6>, Signal> pads_;
};

// A song's render: its steps, what they work on, and the clip they end in.
struct Song {
  StagedRender work;
  Notes notes{work};
  AudioClipPtr clip;
  std::optional<Loop> loop;
  std::deque<Signal> shakers;  // a deque keeps each hit where the steps find it

  // Ends the render in the clip `name` and lets go of the notes and buffers it was made of.
  void finish(std::string name) {
    loop->finish(std::move(name), clip);
    notes.releaseIn(work);
    work.then([this] {
      shakers.clear();
      loop.reset();
    });
  }
};

struct Chord {
  float bass;
  std::array<float, 3> tones;
};

// Each hit is its own noise, so it is rendered here (it is short) and kept by the song.
void addShaker(Song& song, double beatPos, std::uint64_t seed, float gain) {
  Signal& hit = song.shakers.emplace_back(samplesFor(0.04), 0.0f);
  Noise noise(seed);
  Svf high;
  high.set(7000.0f, 0.7f);
  for (std::size_t i = 0; i < hit.size(); ++i)
    hit[i] = high.process(noise.next()).high * decay(static_cast<float>(i) / kRate, 0.008f);
  song.loop->add(hit, beatPos, gain, 0.35f);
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

std::unique_ptr<Song> composeMusicCalm() {
  // I - vi - IV - V in C, one chord a bar.
  static constexpr std::array<Chord, 4> kChords{{
      {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}}};
  static constexpr std::array<int, 8> kArpeggio{0, 1, 2, 3, 2, 1, 0, 1};
  auto song = std::make_unique<Song>();
  Loop& loop = song->loop.emplace(100.0, 4, song->work);
  Notes& notes = song->notes;
  playChords(loop, notes, kChords, {0.6f, 0.6f, 0.8f, 1.2f}, 0.16f, -0.4f, [&](std::size_t, const Chord& c, double start) {
    for (int b : {0, 2}) loop.add(notes.pluck(c.bass, 1.4f, 0.45f, 0.2f), start + b, 0.5f);
    const std::array<float, 4> arp{c.tones[0] + 12, c.tones[1] + 12, c.tones[2] + 12, c.tones[0] + 24};
    for (std::size_t e = 0; e < kArpeggio.size(); ++e)
      loop.add(notes.pluck(arp[kArpeggio[e]], 1.2f, 0.3f, 0.35f), start + 0.5 * e, 0.2f,
               e % 2 == 0 ? -0.45f : 0.45f);
  });
  loop.echo(0.75, 1.0, 0.3f, 0.25f);
  song->finish("musicCalm");
  return song;
}

std::unique_ptr<Song> composeMusicPlayful() {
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
  auto song = std::make_unique<Song>();
  Loop& loop = song->loop.emplace(112.0, 4, song->work);
  Notes& notes = song->notes;
  playChords(loop, notes, kChords, {0.3f, 0.5f, 0.7f, 0.8f}, 0.07f, -0.3f, [&](std::size_t bar, const Chord& c, double start) {
    // A walking bass: root, third, fifth, third.
    const std::array<float, 4> walk{c.bass, c.tones[1] - 12, c.tones[2] - 12, c.tones[1] - 12};
    for (int b = 0; b < 4; ++b) loop.add(notes.pluck(walk[b], 0.8f, 0.28f, 0.3f), start + b, 0.45f);
    for (int b = 0; b < 4; ++b) addShaker(*song, start + b + 0.5, 0x5A4E + bar * 4 + b, 0.06f);
  });
  for (std::size_t n = 0; n < kTune.size(); ++n)
    loop.add(notes.pluck(kTune[n].midi, 0.9f, 0.2f, 0.25f), kTune[n].beat, 0.32f, n % 2 == 0 ? -0.25f : 0.25f);
  loop.echo(0.75, 0.5, 0.25f, 0.2f);
  song->finish("musicPlayful");
  return song;
}

Song& calmSong() {
  static const std::unique_ptr<Song> song = composeMusicCalm();
  return *song;
}

Song& playfulSong() {
  static const std::unique_ptr<Song> song = composeMusicPlayful();
  return *song;
}

AudioClipPtr whole(Song& song) {
  song.work.runAll();
  return song.clip;
}

}  // namespace

AudioClipPtr musicCalm() { return whole(calmSong()); }
AudioClipPtr musicPlayful() { return whole(playfulSong()); }

bool prepareMusic(std::chrono::duration<double> budget) {
  const auto until = steady_clock::now() + budget;
  for (Song* song : {&calmSong(), &playfulSong()})
    if (!song->work.done() && !song->work.runFor(duration<double>(until - steady_clock::now())))
      return false;
  return true;
}

}  // namespace sounds
