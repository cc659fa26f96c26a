// The synthesised clips: lengths, levels, pitch and the seamless music loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assets/sounds.h"
#include "platform/audio/synth_voices.h"

namespace {

using tp::AudioClip;
using tp::AudioClipPtr;

// Mean of |sample| over the clip, as a fraction of full scale (channels mixed).
double meanLevel(const AudioClip& c) {
  double sum = 0;
  for (auto s : c.samples()) sum += std::abs(static_cast<double>(s));
  // The max turns an empty clip into 0 / 1 instead of a division by zero. Dividing by 32767, the
  // largest positive 16-bit sample, gives the fraction of full scale.
  return sum / std::max<std::size_t>(1, c.samples().size()) / 32767.0;
}

// Upward zero crossings per second within [from, to) seconds of a mono clip, from the
// interpolated times of the first and last crossing.
double pitchHz(const AudioClip& c, double from, double to) {
  const auto& s = c.samples();
  // Seconds times rate is a sample index only because the clip is mono. The end is clamped to the
  // clip, so a window that reaches past it is merely shortened.
  const auto begin = static_cast<std::size_t>(from * c.sampleRate());
  const auto end = std::min(s.size(), static_cast<std::size_t>(to * c.sampleRate()));
  double first = -1, last = -1;
  int crossings = 0;
  // Starts one past the beginning because each step looks back at the sample before it.
  for (std::size_t i = begin + 1; i < end; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      // Places the crossing between the two samples on a straight line: from -100 to 300 it lies
      // 100 / 400 = 0.25 of a sample after i - 1. The divisor is never zero, as the left sample is
      // below zero and the right one is not.
      const double t = (i - 1 + static_cast<double>(-s[i - 1]) / (s[i] - s[i - 1])) / c.sampleRate();
      if (first < 0) first = t;
      last = t;
      ++crossings;
    }
  }
  // N crossings enclose N - 1 periods: five of them between 0.010 s and 0.020 s give 4 / 0.01 =
  // 400 Hz. With fewer than two there is no span to divide by, and the result is 0.
  return crossings > 1 ? (crossings - 1) / (last - first) : 0.0;
}

// For a clip without one steady note this is an average over its whole length, good for comparing
// clips with each other but not for naming a pitch.
double crossingsPerSecond(const AudioClip& c) { return pitchHz(c, 0.0, c.duration()); }

// One clip with its expected name, length range and channel count. The maker is stored rather than
// the clip, so that a test can call it twice and compare the results.
struct ClipCase {
  std::string name;
  std::function<AudioClipPtr()> make;
  double minSeconds, maxSeconds;
  int channels;
};

std::vector<ClipCase> allClips() {
  using namespace sounds;
  return {
      {"bubble0", [] { return bubble(0); }, 0.1, 0.3, 1},
      {"bubble7", [] { return bubble(7); }, 0.1, 0.3, 1},
      {"chime", completionChime, 1.2, 2.5, 1},
      {"click", click, 0.02, 0.12, 1},
      {"clickBack", clickBack, 0.02, 0.12, 1},
      {"clickDenied", clickDenied, 0.15, 0.4, 1},
      {"coin", coin, 0.25, 0.7, 1},
      {"pickBlock", pickBlock, 0.05, 0.2, 1},
      {"tickTack", tickTack, 0.95, 1.05, 1},
      {"blast", blast, 1.5, 3.0, 1},
      {"buy", buy, 0.4, 1.0, 1},
      {"whoosh", whoosh, 0.3, 1.0, 1},
      {"musicCalm", musicCalm, 9.6, 9.6, 2},
      {"musicPlayful", musicPlayful, 16 * 60.0 / 112, 16 * 60.0 / 112, 2},
  };
}

TEST(AudioSynth, EveryClipHasItsLengthAPeakBelowFullScaleAndSound) {
  // Three decibels below full scale is a factor of about 0.708.
  const float minusThreeDb = std::pow(10.0f, -3.0f / 20.0f);
  for (const ClipCase& c : allClips()) {
    SCOPED_TRACE(c.name);
    const AudioClipPtr clip = c.make();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), AudioClip::kSampleRate);
    EXPECT_GE(clip->duration(), c.minSeconds - 1e-3);
    EXPECT_LE(clip->duration(), c.maxSeconds + 1e-3);
    EXPECT_NEAR(clip->peak(), minusThreeDb, 0.002f);
    EXPECT_GT(meanLevel(*clip), 0.01) << "too quiet to hear";
    // Compares the pointers, not the samples, so an equal clip rendered a second time would fail.
    EXPECT_EQ(c.make(), clip) << "rendered once, shared after";
  }
}

TEST(AudioSynth, BubblesRiseOnAPentatonicScale) {
  double previous = 0;
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    const double hz = pitchHz(*sounds::bubble(i), 0.05, 0.15);
    EXPECT_NEAR(hz, sounds::bubbleHz(i), sounds::bubbleHz(i) * 0.02);
    EXPECT_GT(hz, previous * 1.05) << "each bubble at least a whole tone above the last";
    previous = hz;
  }
  // Five steps make an octave; indices below zero give the lowest bubble.
  EXPECT_NEAR(sounds::bubbleHz(5), 2 * sounds::bubbleHz(0), 1e-2);
  EXPECT_EQ(sounds::bubble(-3)->samples(), sounds::bubble(0)->samples());
  EXPECT_EQ(sounds::bubbles(4).size(), 4u);
}

TEST(AudioSynth, BubbleGlidesDownOntoItsNote) {
  const AudioClipPtr b = sounds::bubble(2);
  EXPECT_GT(pitchHz(*b, 0.003, 0.02), 1.1 * pitchHz(*b, 0.06, 0.15));
}

TEST(AudioSynth, TapsAndBuzzesSitWhereTheirUseAsks) {
  using namespace sounds;
  const double tap = crossingsPerSecond(*click());
  EXPECT_GT(tap, 1.3 * crossingsPerSecond(*clickBack())) << "going back sounds lower";
  EXPECT_GT(tap, 3.0 * crossingsPerSecond(*clickDenied())) << "a refusal is a low buzz";
}

TEST(AudioSynth, DeniedClickIsTwoBuzzesWithAGap) {
  const AudioClipPtr c = sounds::clickDenied();
  // Loudness in 10 ms windows: loud, then near silence, then loud again.
  std::vector<double> windows;
  const std::size_t w = c->sampleRate() / 100;
  for (std::size_t at = 0; at + w <= c->samples().size(); at += w) {
    double peak = 0;
    for (std::size_t i = at; i < at + w; ++i) peak = std::max(peak, std::abs(c->samples()[i] / 32767.0));
    windows.push_back(peak);
  }
  int bursts = 0;
  bool loud = false;
  for (double p : windows) {
    if (!loud && p > 0.3) ++bursts;
    if (p > 0.3) loud = true;
    if (p < 0.05) loud = false;
  }
  EXPECT_EQ(bursts, 2);
}

TEST(AudioSynth, MusicLoopsJoinWithoutAJump) {
  for (const AudioClipPtr& clip : {sounds::musicCalm(), sounds::musicPlayful()}) {
    SCOPED_TRACE(clip->name());
    const auto& s = clip->samples();
    const std::size_t frames = clip->frameCount();
    for (int ch = 0; ch < 2; ++ch) {
      std::vector<int> steps;
      for (std::size_t i = 1; i < frames; ++i) steps.push_back(std::abs(s[2 * i + ch] - s[2 * (i - 1) + ch]));
      std::sort(steps.begin(), steps.end());
      const int typical = steps[steps.size() * 99 / 100];
      const int seam = std::abs(s[ch] - s[2 * (frames - 1) + ch]);
      EXPECT_LE(seam, typical) << "channel " << ch;
      // The seam is not hidden by a fade: the sound is as full there as elsewhere.
      double edge = 0;
      const std::size_t edgeFrames = clip->sampleRate() / 50;
      for (std::size_t i = 0; i < edgeFrames; ++i)
        edge += std::abs(s[2 * i + ch]) + std::abs(s[2 * (frames - 1 - i) + ch]);
      EXPECT_GT(edge / (2.0 * edgeFrames) / 32767.0, 0.3 * meanLevel(*clip)) << "channel " << ch;
    }
  }
}

TEST(AudioClip, FromFloatNormalisesToThePeakAndKeepsSilenceSilent) {
  const AudioClipPtr loud = AudioClip::fromFloat("loud", {0.0f, 4.0f, -8.0f, 2.0f});
  EXPECT_NEAR(loud->peak(), std::pow(10.0f, -3.0f / 20.0f), 1e-4f);
  // The peak is taken by magnitude, so -8 sets the scale and 4 lands at half of it with the
  // opposite sign. The tolerance of 1 allows for rounding to whole samples.
  EXPECT_NEAR(loud->samples()[2], -2 * loud->samples()[1], 1);
  // Silence has no peak to scale by, so it has to stay at zero instead of being divided by it.
  const AudioClipPtr quiet = AudioClip::fromFloat("quiet", {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(quiet->peak(), 0.0f);
  const AudioClipPtr stereo = AudioClip::fromFloat("odd", {0.1f, 0.2f, 0.3f}, 2);
  EXPECT_EQ(stereo->frameCount(), 1u) << "a trailing half frame is dropped";
  EXPECT_DOUBLE_EQ(stereo->duration(), 1.0 / AudioClip::kSampleRate);
}

// FNV-1a over the 16-bit samples.
std::uint64_t samplesHash(const AudioClip& c) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::int16_t s : c.samples()) h = (h ^ static_cast<std::uint16_t>(s)) * 0x100000001b3ull;
  return h;
}

TEST(AudioSynth, PadMadeInPiecesIsThePadMadeWhole) {
  const tp::synth::Adsr env{0.3f, 0.5f, 0.7f, 0.8f};
  const tp::synth::Signal whole = tp::synth::pad(220.0f, 1.0f, env);
  for (std::size_t piece : {std::size_t{1}, std::size_t{777}, std::size_t{4096}, whole.size() - 1}) {
    SCOPED_TRACE(piece);
    tp::synth::PadVoice voice(220.0f, 1.0f, env);
    ASSERT_EQ(voice.size(), whole.size());
    tp::synth::Signal s(voice.size(), 0.0f);
    int calls = 0;
    while (!voice.fill(s, piece)) ++calls;
    EXPECT_EQ(calls, static_cast<int>((whole.size() + piece - 1) / piece) - 1);
    EXPECT_EQ(s, whole);
  }
}

// The loops are made a step at a time (a few steps a frame while the splash shows); what
// they sound like must not depend on that: these are the samples the loops had when each
// was rendered in one go. Change them only with the music.
TEST(AudioSynth, MusicMadeInStepsKeepsItsSamples) {
  int calls = 0;
  while (!sounds::prepareMusic(std::chrono::duration<double>(0))) ++calls;
  // Run on its own (as ctest runs it), the render is still to do and takes many steps.
  if (calls > 0) {
    EXPECT_GT(calls, 1000);
  }
  EXPECT_TRUE(sounds::prepareMusic(std::chrono::duration<double>(0)));
  EXPECT_EQ(samplesHash(*sounds::musicCalm()), 0xfee548679b214031ull);
  EXPECT_EQ(samplesHash(*sounds::musicPlayful()), 0xbb45edbdae96a3d1ull);
  EXPECT_EQ(sounds::musicCalm(), sounds::musicCalm());  // one clip, handed out again
}

}  // namespace
