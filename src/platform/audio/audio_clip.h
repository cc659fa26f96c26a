#pragma once
// A sound held in memory: interleaved 16-bit PCM, mono or stereo, made in code.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tp {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  // The loudest peak of a normalised clip: -3 dBFS leaves room when clips overlap.
  static constexpr float kPeakDb = -3.0f;

  // `samples` are interleaved by channel; a trailing partial frame is dropped.
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels = 1,
            int sampleRate = kSampleRate);

  // Float samples (interleaved), scaled so that the loudest one sits at `peakDb` dBFS.
  // All-zero input stays silent.
  static std::shared_ptr<const AudioClip> fromFloat(std::string name, const std::vector<float>& samples,
                                                    int channels = 1, int sampleRate = kSampleRate,
                                                    float peakDb = kPeakDb);
  // fromFloat in pieces, for a clip made over many frames: the gain that brings the
  // largest absolute sample `loudest` to `peakDb`, and one sample scaled by it to PCM.
  static float gainFor(float loudest, float peakDb = kPeakDb);
  static std::int16_t toPcm(float sample, float gain);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  double duration() const { return static_cast<double>(frameCount()) / sampleRate_; }
  // Largest absolute sample as a fraction of full scale (0..1).
  float peak() const;

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  int channels_;
  int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace tp
