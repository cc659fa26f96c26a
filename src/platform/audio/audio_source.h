#pragma once
// A place sounds come from: one main clip (play/stop, optionally looping, as for music)
// and any number of overlapping one-shots. Playback is timed on the world's real
// clock, so isPlaying() reads the same with a device, without one, and headless.
// A source that is deactivated, disabled or destroyed stops all its sounds.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer_output.h"
#include "platform/engine/behaviour.h"

namespace tp {

class AudioSource : public BehaviourOf<AudioSource> {
 public:
  AudioClipPtr clip;       // what play() plays
  float volume = 1;        // 0..1
  bool loop = false;       // play() repeats until stop()
  bool mute = false;       // sounds go on silently (and are logged as muted)
  bool playOnAwake = false;  // play() whenever the object becomes active

  // Starts `clip` from the beginning, replacing the main clip if one was playing.
  // Does nothing on an inactive source or without a clip.
  void play();
  // Plays `oneShot` once on top of whatever is playing; volumeScale multiplies volume.
  void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  // Stops the main clip and every one-shot.
  void stop();
  // True while the main clip or any one-shot is sounding (a looping clip until stop()).
  bool isPlaying() const;
  // Sounds of this source now playing, the main clip included.
  int soundsPlaying() const;

  void becameActive() override;
  void becameInactive() override;
  void afterFrameTick() override;

 private:
  struct Sound {
    AudioClipPtr clip;
    double started = 0;
    bool loop = false;
    float volumeScale = 1;
    MixerOutput::Voice voice;
  };
  // What is playing belongs to this object in the scene: a clone starts silent.
  struct Playing {
    Playing() = default;
    Playing(const Playing&) {}
    Playing& operator=(const Playing&) = delete;
    std::vector<Sound> sounds;  // the main clip, when playing, comes first
    bool mainPlaying = false;
    float appliedVolume = 1;
    bool appliedMute = false;
  };

  bool sounding(const Sound& s, double now) const;
  void startSound(const AudioClipPtr& c, bool looping, float volumeScale, bool main);
  void dropEnded();
  double now() const;

  Playing playing_;
};

}  // namespace tp
