#pragma once
// Plain tones of a chosen length for the playback tests.
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace audio_test {

inline tp::AudioClipPtr tone(const std::string& name, double seconds, float hz = 440.0f) {
  std::vector<float> s(static_cast<std::size_t>(seconds * tp::AudioClip::kSampleRate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = std::sin(6.2831853f * hz * static_cast<float>(i) / tp::AudioClip::kSampleRate);
  return tp::AudioClip::fromFloat(name, s);
}

}  // namespace audio_test
