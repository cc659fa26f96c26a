#pragma once
// The sound device, through SDL_mixer. Opening never fails the caller: when no real
// device opens, SDL's dummy driver is tried, and failing that the output stays closed
// and every call is a quiet no-op. Only one output holds the device at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"

struct Mix_Chunk;

namespace tp {

class MixerOutput {
 public:
  // A sound started on the device; stays valid (and harmless) after the sound ended.
  struct Voice {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
  };

  MixerOutput(int frequency, int channels);
  ~MixerOutput();
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  bool isOpen() const { return open_; }
  const std::string& driver() const { return driver_; }
  int frequency() const { return frequency_; }

  // An empty voice when closed or when every channel is busy (the sound is dropped).
  Voice play(const AudioClipPtr& clip, float volume, bool loop);
  void stop(Voice voice);
  void setVolume(Voice voice, float volume);
  void setMasterVolume(float volume);
  // Channels the mixer is playing right now.
  int channelsPlaying() const;
  // Frees the device copies of clips that nobody holds and that no channel plays.
  void releaseUnused();

 private:
  struct Converted {
    std::weak_ptr<const AudioClip> clip;
    std::vector<std::uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  bool openWithDriver(const char* driver);
  Mix_Chunk* chunkFor(const AudioClipPtr& clip);
  bool chunkPlaying(const Mix_Chunk* chunk) const;
  int channelOf(Voice voice) const;

  bool open_ = false;
  bool subsystemStarted_ = false;
  std::string driver_;
  int frequency_ = 0;
  std::uint16_t format_ = 0;
  int deviceChannels_ = 0;
  std::unordered_map<const AudioClip*, Converted> converted_;
  std::vector<std::uint64_t> channelVoice_;  // which voice each mixer channel last started
  std::uint64_t nextVoice_ = 1;
};

}  // namespace tp
