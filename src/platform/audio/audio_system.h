#pragma once
// The audio facility: owns the sound device, the global mute and a log of what played.
//
// Add one to the World to hear sources and to record them. Without a device (none on
// the machine, or AudioSettings::openDevice off, as in headless runs) everything works
// the same and stays silent. Muted sounds still "play": they are logged with
// `muted` set, and their sources report isPlaying() as usual, so game rules that wait
// for a sound to end behave the same whatever the switches say.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer_output.h"
#include "platform/engine/system.h"

namespace tp {

struct AudioSettings {
  bool openDevice = true;
  int frequency = AudioClip::kSampleRate;
  int channels = 32;           // sounds that can be heard at once
  std::size_t logLimit = 512;  // the oldest records go first
};

struct PlayRecord {
  std::string clip;
  std::string source;  // name of the source's object
  double realTime = 0;
  long long frame = 0;
  bool muted = false;  // by the source's mute or the global mute
  bool looping = false;
};

class AudioSystem : public System {
 public:
  explicit AudioSystem(AudioSettings settings = {});
  ~AudioSystem() override;

  bool deviceOpen() const { return output_ && output_->isOpen(); }
  // The SDL driver in use ("pulseaudio", "dummy"...), empty when silent.
  std::string driverName() const;
  // Channels the device is playing right now (0 without a device).
  int channelsPlaying() const { return output_ ? output_->channelsPlaying() : 0; }

  void setMuted(bool muted);
  bool muted() const { return muted_; }

  const std::deque<PlayRecord>& playLog() const { return log_; }
  void clearLog() { log_.clear(); }
  int timesPlayed(std::string_view clipName) const;

  // Used by AudioSource: starts a sound, records it, and hands back its voice.
  MixerOutput::Voice start(const AudioClipPtr& clip, const std::string& source, float volume, bool sourceMuted,
                           bool loop);
  void stop(MixerOutput::Voice voice);
  void setVolume(MixerOutput::Voice voice, float volume, bool sourceMuted);

  void beginFrame() override;

 private:
  AudioSettings settings_;
  std::unique_ptr<MixerOutput> output_;
  std::deque<PlayRecord> log_;
  bool muted_ = false;
};

}  // namespace tp
