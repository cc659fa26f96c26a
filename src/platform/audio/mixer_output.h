#pragma once
// The sound device: SDL_mixer on the desktop, OpenAL on Web Audio in the browser (one
// backend file per target). Opening never fails the caller: when no device opens (on
// the desktop SDL's dummy driver is tried too) the output stays closed and every call
// is a quiet no-op. Only one output holds the device at a time.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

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
  struct Device;  // the backend's channels and its copies of the clips
  std::unique_ptr<Device> device_;
  bool open_ = false;
  std::string driver_;
  int frequency_ = 0;
};

}  // namespace tp
