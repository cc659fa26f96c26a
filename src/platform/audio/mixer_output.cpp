#include "platform/audio/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/log.h"

namespace tp {
namespace {
bool g_deviceTaken = false;

int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

MixerOutput::MixerOutput(int frequency, int channels) {
  if (g_deviceTaken) {
    log::info("audio: the sound device is in use by another output; this one stays silent");
    return;
  }
  frequency_ = frequency;
  if (!openWithDriver(nullptr)) {
    log::warning(std::string("audio: no sound device (") + SDL_GetError() + "); trying the dummy driver");
    if (!openWithDriver("dummy")) {
      log::warning(std::string("audio: the dummy driver failed too (") + SDL_GetError() + "); carrying on silent");
      return;
    }
  }
  g_deviceTaken = true;
  open_ = true;
  Mix_AllocateChannels(std::max(1, channels));
  channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(-1)), 0);
  int freq = 0;
  Mix_QuerySpec(&freq, &format_, &deviceChannels_);
  frequency_ = freq;
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  log::info("audio: " + driver_ + " at " + std::to_string(frequency_) + " Hz, " +
            std::to_string(channelVoice_.size()) + " channels");
}

bool MixerOutput::openWithDriver(const char* driver) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!started) return false;
  const int allowed = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
  if (Mix_OpenAudioDevice(frequency_, AUDIO_S16SYS, 2, 1024, nullptr, allowed) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  subsystemStarted_ = true;
  return true;
}

MixerOutput::~MixerOutput() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [key, c] : converted_) Mix_FreeChunk(c.chunk);
  converted_.clear();
  Mix_CloseAudio();
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_deviceTaken = false;
}

Mix_Chunk* MixerOutput::chunkFor(const AudioClipPtr& clip) {
  auto it = converted_.find(clip.get());
  if (it != converted_.end()) {
    if (it->second.clip.lock() == clip) return it->second.chunk;
    // A clip freed earlier left its copy under the same address.
    Mix_FreeChunk(it->second.chunk);
    converted_.erase(it);
  }
  const auto& pcm = clip->samples();
  if (pcm.empty()) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), format_,
                        static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
    log::warning("audio: cannot convert clip " + clip->name() + ": " + SDL_GetError());
    return nullptr;
  }
  Converted c;
  c.clip = clip;
  const std::size_t inBytes = pcm.size() * sizeof(std::int16_t);
  c.bytes.resize(inBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(c.bytes.data(), pcm.data(), inBytes);
  if (cvt.needed) {
    cvt.buf = c.bytes.data();
    cvt.len = static_cast<int>(inBytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      log::warning("audio: cannot convert clip " + clip->name() + ": " + SDL_GetError());
      return nullptr;
    }
    c.bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
  } else {
    c.bytes.resize(inBytes);
  }
  c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
  if (!c.chunk) return nullptr;
  Mix_Chunk* chunk = c.chunk;
  converted_.emplace(clip.get(), std::move(c));
  return chunk;
}

MixerOutput::Voice MixerOutput::play(const AudioClipPtr& clip, float volume, bool loop) {
  if (!open_ || !clip) return {};
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return {};
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) {
    log::info("audio: every channel is busy; dropped " + clip->name());
    return {};
  }
  Mix_Volume(channel, mixerVolume(volume));
  const Voice voice{nextVoice_++};
  channelVoice_[static_cast<std::size_t>(channel)] = voice.id;
  return voice;
}

int MixerOutput::channelOf(Voice voice) const {
  if (!voice) return -1;
  for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch)
    if (channelVoice_[ch] == voice.id) return static_cast<int>(ch);
  return -1;
}

void MixerOutput::stop(Voice voice) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

void MixerOutput::setVolume(Voice voice, float volume) {
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void MixerOutput::setMasterVolume(float volume) {
  if (open_) Mix_MasterVolume(mixerVolume(volume));
}

int MixerOutput::channelsPlaying() const { return open_ ? Mix_Playing(-1) : 0; }

bool MixerOutput::chunkPlaying(const Mix_Chunk* chunk) const {
  for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch)
    if (Mix_Playing(static_cast<int>(ch)) && Mix_GetChunk(static_cast<int>(ch)) == chunk) return true;
  return false;
}

void MixerOutput::releaseUnused() {
  for (auto it = converted_.begin(); it != converted_.end();) {
    if (it->second.clip.expired() && !chunkPlaying(it->second.chunk)) {
      Mix_FreeChunk(it->second.chunk);
      it = converted_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tp
