/*
 * Holds 16-bit samples and converts float ones in two passes: fromFloat finds the loudest sample,
 * then scales all of them by one gain, which keeps the balance between channels.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tp {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(std::clamp(channels, 1, 2)),
      sampleRate_(std::max(1, sampleRate)) {
  // Five samples in stereo become four, so frames are whole.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

AudioClipPtr AudioClip::fromFloat(std::string name, const std::vector<float>& samples, int channels,
                                  int sampleRate, float peakDb) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  const float gain = gainFor(loudest, peakDb);
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) pcm[i] = toPcm(samples[i], gain);
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcm), channels, sampleRate);
}

float AudioClip::gainFor(float loudest, float peakDb) {
  // Targets above 0 dB count as 0. At -3 dB the target is about 0.708, so a loudest sample of 0.5
  // gets a gain of about 1.416.
  const float target = std::pow(10.0f, std::min(peakDb, 0.0f) / 20.0f);
  return loudest > 0 ? target / loudest : 0.0f;
}

std::int16_t AudioClip::toPcm(float sample, float gain) {
  // Clamping first keeps the result within -32767..32767, so the cast can't overflow.
  return static_cast<std::int16_t>(std::lround(std::clamp(sample * gain, -1.0f, 1.0f) * 32767.0f));
}

float AudioClip::peak() const {
  int loudest = 0;
  for (std::int16_t s : samples_) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return static_cast<float>(loudest) / 32767.0f;
}

}  // namespace tp
