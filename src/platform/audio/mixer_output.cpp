/*
 * Plays clips through SDL_mixer, one mixer channel per sound. The constructor opens a device.
 * play() then gets a copy of the clip in the device's own format, starts it on a free channel and
 * writes a fresh voice id against that channel, which stop() and setVolume() search for later. A
 * new sound overwrites the id on its channel, so an old voice matches nothing and cannot touch its
 * successor. Converted copies stay cached until releaseUnused(), the destructor or a reused clip
 * address removes them.
 */
#include "platform/audio/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/engine/log.h"

namespace tp {
namespace {
// Shared by all outputs in the process and set only after a successful open, so a failed attempt
// leaves the device free for another output.
bool g_deviceTaken = false;

// Maps 0..1 onto SDL_mixer's integer scale: 0.5 becomes 64 of 128. The clamp matters because
// Mix_Volume reads a negative value as a query and would change nothing.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

struct MixerOutput::Device {
  struct Converted {
    // Weak, so the cache does not keep a clip alive; it also shows whether the address used as the
    // key still belongs to the same clip.
    std::weak_ptr<const AudioClip> clip;
    // The chunk points into these bytes instead of owning a copy, so they must outlive it and must
    // not be reallocated once it exists. Moving the struct is fine: the vector's heap block stays
    // where it is.
    std::vector<std::uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };
  bool openWithDriver(const char* driver, int frequency);
  Mix_Chunk* chunkFor(const AudioClipPtr& clip, int frequency);
  bool chunkPlaying(const Mix_Chunk* chunk) const;
  int channelOf(Voice voice) const;

  bool subsystemStarted = false;
  // What the device really opened with, read back after opening; chunkFor() converts to this.
  std::uint16_t format = 0;
  int deviceChannels = 0;
  std::unordered_map<const AudioClip*, Converted> converted;
  std::vector<std::uint64_t> channelVoice;  // which voice each mixer channel last started
  // Starts at 1 because 0 marks both an empty voice and a channel whose sound was stopped.
  std::uint64_t nextVoice = 1;
};

MixerOutput::MixerOutput(int frequency, int channels) : device_(std::make_unique<Device>()) {
  if (g_deviceTaken) {
    log::info("audio: the sound device is in use by another output; this one stays silent");
    return;
  }
  frequency_ = frequency;
  if (!device_->openWithDriver(nullptr, frequency_)) {
    log::warning(std::string("audio: no sound device (") + SDL_GetError() + "); trying the dummy driver");
    if (!device_->openWithDriver("dummy", frequency_)) {
      log::warning(std::string("audio: the dummy driver failed too (") + SDL_GetError() + "); carrying on silent");
      return;
    }
  }
  g_deviceTaken = true;
  open_ = true;
  Mix_AllocateChannels(std::max(1, channels));
  // Passing -1 only asks for the count, so the table matches what the mixer really allocated.
  device_->channelVoice.assign(static_cast<std::size_t>(Mix_AllocateChannels(-1)), 0);
  int freq = 0;
  // openWithDriver() lets the device pick another rate or channel count, so the real values are
  // read back. If 44100 was asked for and 48000 granted, clips must be converted to 48000 or they
  // would play at the wrong pitch.
  Mix_QuerySpec(&freq, &device_->format, &device_->deviceChannels);
  frequency_ = freq;
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  log::info("audio: " + driver_ + " at " + std::to_string(frequency_) + " Hz, " +
            std::to_string(device_->channelVoice.size()) + " channels");
}

bool MixerOutput::Device::openWithDriver(const char* driver, int frequency) {
  // The forced driver applies just to this start; the hint is reset right after so it does not
  // steer later ones.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!started) return false;
  const int allowed = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
  if (Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, 2, 1024, nullptr, allowed) != 0) {
    // SDL counts subsystem starts, so a failed open gives back the one made above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  subsystemStarted = true;
  return true;
}

MixerOutput::~MixerOutput() {
  if (!open_) return;
  // Order matters: channels stop reading first, then the chunks go, then the bytes they pointed
  // into, and the device closes last.
  Mix_HaltChannel(-1);
  for (auto& [key, c] : device_->converted) Mix_FreeChunk(c.chunk);
  device_->converted.clear();
  Mix_CloseAudio();
  if (device_->subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_deviceTaken = false;
}

// Returns the clip's chunk in the device format, converting on first request. Null means an empty
// clip or a failed conversion; neither is cached, so the next play() tries again.
Mix_Chunk* MixerOutput::Device::chunkFor(const AudioClipPtr& clip, int frequency) {
  auto it = converted.find(clip.get());
  if (it != converted.end()) {
    if (it->second.clip.lock() == clip) return it->second.chunk;
    // A clip freed earlier left its copy under the same address.
    Mix_FreeChunk(it->second.chunk);
    // Mix_FreeChunk stops any channel still on the chunk, so its bytes can go with the entry.
    converted.erase(it);
  }
  const auto& pcm = clip->samples();
  if (pcm.empty()) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), format,
                        static_cast<Uint8>(deviceChannels), frequency) < 0) {
    log::warning("audio: cannot convert clip " + clip->name() + ": " + SDL_GetError());
    return nullptr;
  }
  Converted c;
  c.clip = clip;
  const std::size_t inBytes = pcm.size() * sizeof(std::int16_t);
  // SDL converts in place and needs room for the largest intermediate result. With a len_mult of
  // 2, 1000 mono samples (2000 bytes) get a 4000-byte buffer, cut to the converted length
  // afterwards.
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
  // Taken after the last resize, since the chunk keeps this raw pointer.
  c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
  if (!c.chunk) return nullptr;
  Mix_Chunk* chunk = c.chunk;
  converted.emplace(clip.get(), std::move(c));
  return chunk;
}

MixerOutput::Voice MixerOutput::play(const AudioClipPtr& clip, float volume, bool loop) {
  if (!open_ || !clip) return {};
  Mix_Chunk* chunk = device_->chunkFor(clip, frequency_);
  if (!chunk) return {};
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(device_->channelVoice.size())) {
    log::info("audio: every channel is busy; dropped " + clip->name());
    return {};
  }
  // Volume belongs to the channel and lingers from its previous sound, so it is set on each start.
  Mix_Volume(channel, mixerVolume(volume));
  const Voice voice{device_->nextVoice++};
  device_->channelVoice[static_cast<std::size_t>(channel)] = voice.id;
  return voice;
}

int MixerOutput::Device::channelOf(Voice voice) const {
  if (!voice) return -1;
  for (std::size_t ch = 0; ch < channelVoice.size(); ++ch)
    if (channelVoice[ch] == voice.id) return static_cast<int>(ch);
  return -1;
}

void MixerOutput::stop(Voice voice) {
  const int channel = device_->channelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  // Clearing the id makes further calls with this voice find no channel.
  device_->channelVoice[static_cast<std::size_t>(channel)] = 0;
}

void MixerOutput::setVolume(Voice voice, float volume) {
  const int channel = device_->channelOf(voice);
  if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void MixerOutput::setMasterVolume(float volume) {
  if (open_) Mix_MasterVolume(mixerVolume(volume));
}

int MixerOutput::channelsPlaying() const { return open_ ? Mix_Playing(-1) : 0; }

bool MixerOutput::Device::chunkPlaying(const Mix_Chunk* chunk) const {
  // A channel still reports its last chunk after finishing, so it must also be playing to count.
  for (std::size_t ch = 0; ch < channelVoice.size(); ++ch)
    if (Mix_Playing(static_cast<int>(ch)) && Mix_GetChunk(static_cast<int>(ch)) == chunk) return true;
  return false;
}

void MixerOutput::releaseUnused() {
  auto& converted = device_->converted;
  for (auto it = converted.begin(); it != converted.end();) {
    // A dropped clip may still be sounding, and its channel reads these bytes; a looping one
    // therefore stays until it is stopped.
    if (it->second.clip.expired() && !device_->chunkPlaying(it->second.chunk)) {
      Mix_FreeChunk(it->second.chunk);
      it = converted.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tp
