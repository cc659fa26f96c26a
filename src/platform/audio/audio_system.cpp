/*
 * Logs the plays that sources ask for and passes them to a MixerOutput when the settings open a
 * device. Without one output_ stays null: starts are still logged, but return a default voice, and
 * the other voice calls do nothing.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace tp {

AudioSystem::AudioSystem(AudioSettings settings) : settings_(settings) {
  if (settings_.openDevice) output_ = std::make_unique<MixerOutput>(settings_.frequency, settings_.channels);
  if (output_) output_->setMasterVolume(1.0f);
}

AudioSystem::~AudioSystem() = default;

std::string AudioSystem::driverName() const { return deviceOpen() ? output_->driver() : std::string(); }

void AudioSystem::setMuted(bool muted) {
  muted_ = muted;
  // Uses the master volume, so each voice keeps its own level for when muting ends.
  if (output_) output_->setMasterVolume(muted ? 0.0f : 1.0f);
}

int AudioSystem::timesPlayed(std::string_view clipName) const {
  // Counts only records still in the log; those pushed out by logLimit are gone.
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const PlayRecord& r) { return r.clip == clipName; }));
}

MixerOutput::Voice AudioSystem::start(const AudioClipPtr& clip, const std::string& source, float volume,
                                      bool sourceMuted, bool loop) {
  if (!clip) return {};
  PlayRecord record{clip->name(), source, 0, 0, sourceMuted || muted_, loop};
  // With no current world the time and frame stay 0.
  if (World* w = World::currentOrNull()) {
    record.realTime = w->realTimeExact();
    record.frame = w->frameCount();
  }
  // A limit of 0 turns logging off. Old records go before the new one is added, so the log never
  // exceeds the limit.
  if (settings_.logLimit > 0) {
    while (log_.size() >= settings_.logLimit) log_.pop_front();
    log_.push_back(std::move(record));
  }
  if (!output_) return {};
  // A muted source still starts its voice, at volume 0, so setVolume() can bring it in midway.
  return output_->play(clip, sourceMuted ? 0.0f : volume, loop);
}

void AudioSystem::stop(MixerOutput::Voice voice) {
  if (output_) output_->stop(voice);
}

void AudioSystem::setVolume(MixerOutput::Voice voice, float volume, bool sourceMuted) {
  if (output_) output_->setVolume(voice, sourceMuted ? 0.0f : volume);
}

void AudioSystem::beginFrame() {
  if (output_) output_->releaseUnused();
}

}  // namespace tp
