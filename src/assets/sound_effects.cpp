// The short sound effects.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "assets/sounds.h"
#include "platform/audio/synth_cache.h"
#include "platform/audio/synth_voices.h"

namespace sounds {
using namespace tp;
using namespace tp::synth;

namespace {
// The name labels the clip and is separate from the renderOnce key: the completion chime's clip is
// "chime" under the key "completionChime".
AudioClipPtr finish(std::string name, Signal s) { return AudioClip::fromFloat(std::move(name), s); }
float seconds(std::size_t i) { return static_cast<float>(i) / kRate; }
}  // namespace

// Five notes make an octave, so the index splits into octaves (i / 5) and a step of the scale (i %
// 5). Index 7 gives 67 + 12 * 1 + 4 = note 83.
float bubbleHz(int index) {
  static constexpr std::array<int, 5> kPentatonic{0, 2, 4, 7, 9};
  // A negative index would give a negative remainder and read before the table.
  const int i = std::max(index, 0);
  return noteHz(67.0f + 12.0f * static_cast<float>(i / 5) + static_cast<float>(kPentatonic[i % 5]));
}

// `index` is 0 or more.
static AudioClipPtr renderBubble(int index) {
  const float hz = bubbleHz(index);
  Signal s(samplesFor(0.18), 0.0f);
  Phase ph;
  // The seed depends on the index alone, so each bubble has its own click noise, yet renders the
  // same on every run.
  Noise noise(0xB0B + static_cast<std::uint64_t>(index));
  Svf pop;
  pop.set(4000.0f, 0.8f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = seconds(i);
    // Starts a fifth above and drops onto the note within a few hundredths of a second.
    const float f = hz * (1.0f + 0.5f * decay(t, 0.012f));
    // The phase is accumulated sample by sample because the pitch is moving; working it out as
    // time times frequency would bend the glide.
    const float c = ph.step(f);
    const float tone = sine(c) + 0.2f * sine(2.0f * c);
    // The ramp takes the tone from 0 to full in the first 2 ms so that it doesn't start with a
    // jump. The click below stays outside this envelope and keeps its sharp edge.
    const float env = std::min(1.0f, t / 0.002f) * decay(t, 0.045f);
    const float click = pop.process(noise.next()).high * decay(t, 0.002f) * 0.3f;
    s[i] = tone * env + click;
  }
  fadeEdges(s, 0.0, 0.01);
  return finish("bubble" + std::to_string(index), std::move(s));
}

static AudioClipPtr renderCompletionChime() {
  static constexpr std::array<float, 4> kNotes{72, 76, 79, 84};  // C5 E5 G5 C6
  Signal s;
  for (std::size_t n = 0; n < kNotes.size(); ++n) {
    // The top note lands at full gain and the three before it at 0.75, so the run leads up to it.
    const float gain = n + 1 == kNotes.size() ? 1.0f : 0.75f;
    // The bells start at 0, 0.09, 0.18 and 0.27 s.
    mixAt(s, bell(noteHz(kNotes[n]), 1.5f), samplesFor(0.09 * n), gain);
  }
  fadeEdges(s, 0.0, 0.05);
  return finish("chime", std::move(s));
}

static AudioClipPtr renderClick() { return finish("click", knock(1900.0f, 1400.0f, 0.008f, 0.35f, 0xC11C)); }

// The same voice as renderClick, with both pitches lower.
static AudioClipPtr renderClickBack() { return finish("clickBack", knock(1100.0f, 700.0f, 0.011f, 0.25f, 0xBAC)); }

static AudioClipPtr renderClickDenied() {
  // Two short, low, slightly detuned buzzes: a "no" without being harsh.
  auto buzz = [](float hz) {
    const Adsr env{0.004f, 0.03f, 0.8f, 0.025f};
    const float held = 0.07f;
    // The buffer covers the held part and the release, 0.07 + 0.025 = 0.095 s, so the envelope can
    // finish inside it.
    Signal b(samplesFor(held + env.release), 0.0f);
    Phase a, c;
    Svf lowpass;
    lowpass.set(900.0f, 0.7f);
    for (std::size_t i = 0; i < b.size(); ++i) {
      // A sum of odd harmonics makes a hollow, square-ish buzz.
      const float pa = a.step(hz), pc = c.step(hz * 1.02f);
      float x = 0;
      // Harmonics 1, 3, 5, 7 and 9, each at 1/k strength, from both oscillators. The second runs
      // 2% sharp (168.3 Hz against 165), which makes the pair beat slowly.
      for (int k = 1; k <= 9; k += 2) x += (sine(k * pa) + sine(k * pc)) / static_cast<float>(k);
      b[i] = lowpass.process(x).low * env.level(seconds(i), held);
    }
    return b;
  };
  Signal s;
  mixAt(s, buzz(165.0f), 0);
  // The first buzz ends at 0.095 s and the second starts at 0.13 s, so 35 ms of silence keeps them
  // apart.
  mixAt(s, buzz(147.0f), samplesFor(0.13));
  return finish("clickDenied", std::move(s));
}

static AudioClipPtr renderCoin() {
  Signal s(samplesFor(0.5), 0.0f);
  const float first = noteHz(83.0f), second = noteHz(88.0f);  // B5 then E6
  const float switchAt = 0.075f;
  // One phase serves both notes, so the wave carries on from where it was when the pitch changes
  // instead of jumping.
  Phase ph;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = seconds(i);
    const bool late = t >= switchAt;
    const float c = ph.step(late ? second : first);
    const float tone = sine(c) + 0.3f * sine(3.0f * c) + 0.12f * sine(5.0f * c);
    // The first note ramps up in 2 ms and holds at 0.8. The second has its decay timed from the
    // switch: at t = 0.1 s it is 0.025 s into its decay.
    const float env = late ? decay(t - switchAt, 0.13f) : std::min(1.0f, t / 0.002f) * 0.8f;
    s[i] = tone * env;
  }
  fadeEdges(s, 0.001, 0.03);
  return finish("coin", std::move(s));
}

static AudioClipPtr renderPickBlock() { return finish("pickBlock", knock(620.0f, 480.0f, 0.018f, 0.6f, 0x70C)); }

static AudioClipPtr renderTickTack() {
  Signal s(samplesFor(1.0), 0.0f);
  const Signal tick = knock(3000.0f, 2600.0f, 0.006f, 0.5f, 0x71C);
  const Signal tack = knock(1800.0f, 1500.0f, 0.007f, 0.5f, 0x7AC);
  // Eight knocks start 0.125 s apart, even ones tick and odd ones tack. The last starts at 0.875
  // s, which leaves one full step before the end of the 1 s buffer.
  for (int k = 0; k < 8; ++k) mixAt(s, k % 2 == 0 ? tick : tack, samplesFor(0.125 * k));
  return finish("tickTack", std::move(s));
}

static AudioClipPtr renderBlast() {
  Signal s(samplesFor(2.4), 0.0f);
  Noise noise(0xB1A57);
  Svf lowpass;
  Phase thump;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = seconds(i);
    // The noise darkens as it dies away, like a rumble rolling off.
    lowpass.set(150.0f + 5000.0f * decay(t, 0.22f), 0.7f);
    const float rumble = lowpass.process(noise.next()).low * decay(t, 0.5f);
    // The thump's pitch sinks towards 38 Hz, and the 40 Hz on top of that dies away.
    const float f = 38.0f + 40.0f * decay(t, 0.12f);
    // The thump has a shorter decay than the rumble (0.28 against 0.5), which leaves the noise
    // alone in the tail.
    const float body = sine(thump.step(f)) * decay(t, 0.28f) * 1.2f;
    // One 3 ms ramp covers both layers, so they start together from zero.
    s[i] = (rumble + body) * std::min(1.0f, t / 0.003f);
  }
  fadeEdges(s, 0.0, 0.3);
  return finish("blast", std::move(s));
}

static AudioClipPtr renderBuy() {
  static constexpr std::array<float, 4> kNotes{79, 83, 86, 91};  // G5 B5 D6, then the octave
  Signal s;
  for (std::size_t n = 0; n < kNotes.size(); ++n) {
    const bool last = n + 1 == kNotes.size();
    // The notes start 0.065 s apart. The last gets twice the length figures of the others, so the
    // phrase ends on it.
    mixAt(s, pluck(noteHz(kNotes[n]), last ? 0.5f : 0.25f, last ? 0.16f : 0.08f, 0.55f), samplesFor(0.065 * n));
  }
  return finish("buy", std::move(s));
}

static AudioClipPtr renderWhoosh() {
  Signal s(samplesFor(0.6), 0.0f);
  Noise noise(0x5005);
  // Two band filters in a row keep the air in one moving band instead of a hiss.
  Svf first, second;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float u = seconds(i) / 0.6f;
    // Half a sine wave over the clip: 0 at the start, 1 in the middle and back to 0. It drives
    // both pitch and loudness, so the two peak together.
    const float swell = std::sin(3.14159265f * u);
    // The band moves from 350 Hz up to 2150 Hz at the middle and back.
    const float centre = 350.0f + 1800.0f * swell;
    first.set(centre, 1.5f);
    second.set(centre, 1.5f);
    // Squaring the swell keeps the ends quieter: a quarter of the way in, the swell is 0.71 and
    // the gain 0.5. The gain is zero or close to it at both ends, so no fadeEdges follows.
    s[i] = second.process(first.process(noise.next()).band).band * swell * swell;
  }
  return finish("whoosh", std::move(s));
}

AudioClipPtr bubble(int index) {
  // Clamped before the key is built, so bubble(-3) and bubble(0) share one clip.
  const int i = std::max(index, 0);
  return renderOnce("bubble" + std::to_string(i), [i] { return renderBubble(i); });
}

std::vector<AudioClipPtr> bubbles(int count) {
  std::vector<AudioClipPtr> out;
  // A count of 0 or less gives an empty list.
  for (int i = 0; i < count; ++i) out.push_back(bubble(i));
  return out;
}

// Each sound needs a key of its own, since the key is what finds the clip again.
AudioClipPtr completionChime() { return renderOnce("completionChime", renderCompletionChime); }
AudioClipPtr click() { return renderOnce("click", renderClick); }
AudioClipPtr clickBack() { return renderOnce("clickBack", renderClickBack); }
AudioClipPtr clickDenied() { return renderOnce("clickDenied", renderClickDenied); }
AudioClipPtr coin() { return renderOnce("coin", renderCoin); }
AudioClipPtr pickBlock() { return renderOnce("pickBlock", renderPickBlock); }
AudioClipPtr tickTack() { return renderOnce("tickTack", renderTickTack); }
AudioClipPtr blast() { return renderOnce("blast", renderBlast); }
AudioClipPtr buy() { return renderOnce("buy", renderBuy); }
AudioClipPtr whoosh() { return renderOnce("whoosh", renderWhoosh); }

}  // namespace sounds
