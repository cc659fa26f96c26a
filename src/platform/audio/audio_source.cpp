/*
 * Keeps a list of the sounds a source has started and hands them to the AudioSystem when the world
 * has one. Whether a sound still plays is worked out from its start time and clip length, not
 * asked of the device. While mainPlaying is true the main clip is at the front of the list, so the
 * flag and the list must change together.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace tp {

double AudioSource::now() const { return world().realTimeExact(); }

// A 2 s clip started at 5.0 sounds until just before 7.0; a looping one has no end.
bool AudioSource::sounding(const Sound& s, double t) const { return s.loop || t < s.started + s.clip->duration(); }

void AudioSource::startSound(const AudioClipPtr& c, bool looping, float volumeScale, bool main) {
  if (!c) return;
  if (!isActiveAndEnabled()) {
    log::warning("audio: " + object().name() + " is inactive and cannot play " + c->name());
    return;
  }
  dropEnded();
  // The voice stays default when there is no AudioSystem, yet the sound is still listed and timed.
  Sound s{c, now(), looping, volumeScale, {}};
  const float v = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* audio = world().system<AudioSystem>())
    s.voice = audio->start(c, object().name(), v * volumeScale, mute, looping);
  playing_.appliedVolume = v;
  playing_.appliedMute = mute;
  if (main)
    playing_.sounds.insert(playing_.sounds.begin(), std::move(s));
  else
    playing_.sounds.push_back(std::move(s));
  if (main) playing_.mainPlaying = true;
}

void AudioSource::play() {
  if (!clip) return;
  if (playing_.mainPlaying) {
    if (AudioSystem* audio = world().system<AudioSystem>()) audio->stop(playing_.sounds.front().voice);
    playing_.sounds.erase(playing_.sounds.begin());
    // Cleared before startSound(), whose dropEnded() would otherwise take a one-shot at the front
    // for the main clip.
    playing_.mainPlaying = false;
  }
  startSound(clip, loop, 1.0f, true);
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  // A negative scale becomes silence; a scale above 1 is let through.
  startSound(oneShot, false, std::max(volumeScale, 0.0f), false);
}

void AudioSource::stop() {
  if (AudioSystem* audio = world().system<AudioSystem>())
    for (const Sound& s : playing_.sounds) audio->stop(s.voice);
  playing_.sounds.clear();
  playing_.mainPlaying = false;
}

void AudioSource::dropEnded() {
  const double t = now();
  auto& sounds = playing_.sounds;
  // Once the flag is cleared, the ended main clip falls inside the range erased below.
  if (playing_.mainPlaying && !sounding(sounds.front(), t)) playing_.mainPlaying = false;
  sounds.erase(std::remove_if(sounds.begin() + (playing_.mainPlaying ? 1 : 0), sounds.end(),
                              [&](const Sound& s) { return !sounding(s, t); }),
               sounds.end());
}

bool AudioSource::isPlaying() const { return soundsPlaying() > 0; }

int AudioSource::soundsPlaying() const {
  const double t = now();
  // Tests the clock again, so sounds that ended since the last dropEnded() are not counted.
  return static_cast<int>(std::count_if(playing_.sounds.begin(), playing_.sounds.end(),
                                        [&](const Sound& s) { return sounding(s, t); }));
}

void AudioSource::becameActive() {
  if (playOnAwake) play();
}

void AudioSource::becameInactive() { stop(); }

void AudioSource::afterFrameTick() {
  dropEnded();
  const float v = std::clamp(volume, 0.0f, 1.0f);
  // Voices are touched only when the clamped volume or the mute flag differs from what was last
  // applied.
  if (v == playing_.appliedVolume && mute == playing_.appliedMute) return;
  playing_.appliedVolume = v;
  playing_.appliedMute = mute;
  if (AudioSystem* audio = world().system<AudioSystem>())
    for (const Sound& s : playing_.sounds) audio->setVolume(s.voice, v * s.volumeScale, mute);
}

}  // namespace tp
