/*
 * Plays clips through OpenAL, using a fixed set of sources as the channels. play() finds or fills
 * a buffer for the clip, attaches it to the first source that is not playing and records a new
 * voice id for that source. stop() and setVolume() look the id up again, so a voice whose source
 * has since been reused matches nothing. Buffers are shared by all plays of a clip and stay until
 * they are released, replaced or the output is destroyed.
 */
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/audio/mixer_output.h"
#include "platform/engine/log.h"

namespace tp {
namespace {
// Set only once a context is current, so a failed open does not block a later output.
bool g_deviceTaken = false;
}  // namespace

// One OpenAL source per channel; the browser mixes them on Web Audio.
struct MixerOutput::Device {
  struct Buffer {
    // Weak, so a cached buffer does not keep its clip alive, and a new clip at an old address can
    // be told from the one that was loaded.
    std::weak_ptr<const AudioClip> clip;
    ALuint name = 0;
  };
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::vector<ALuint> sources;
  std::vector<std::uint64_t> sourceVoice;  // which voice each source last started
  std::unordered_map<const AudioClip*, Buffer> buffers;
  // Starts at 1, as 0 stands for an empty voice and for a stopped source.
  std::uint64_t nextVoice = 1;

  bool playing(ALuint source) const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  int sourceOf(Voice voice) const {
    // An empty voice must not get to the search: its id 0 would match any source that is unused or
    // was stopped.
    if (!voice) return -1;
    for (std::size_t i = 0; i < sourceVoice.size(); ++i)
      if (sourceVoice[i] == voice.id) return static_cast<int>(i);
    return -1;
  }
  bool bufferInUse(ALuint buffer) const {
    for (ALuint s : sources) {
      ALint attached = 0;
      alGetSourcei(s, AL_BUFFER, &attached);
      // A finished source keeps its buffer attached, so attachment alone does not mean the buffer
      // is being heard.
      if (static_cast<ALuint>(attached) == buffer && playing(s)) return true;
    }
    return false;
  }
  // Returns the clip's buffer, uploading it on first use, or 0 when there is nothing to play.
  // OpenAL does not hand out 0 as a buffer name, so play() can test for it.
  ALuint bufferFor(const AudioClipPtr& clip) {
    auto it = buffers.find(clip.get());
    if (it != buffers.end()) {
      if (it->second.clip.lock() == clip) return it->second.name;
      // A clip freed earlier left its buffer under the same address.
      alDeleteBuffers(1, &it->second.name);
      buffers.erase(it);
    }
    const auto& pcm = clip->samples();
    // The formats used below cover mono and stereo only.
    if (pcm.empty() || clip->channels() > 2) return 0;
    Buffer b{clip, 0};
    alGenBuffers(1, &b.name);
    // The samples go in at the clip's own rate and OpenAL resamples while mixing, so no conversion
    // step is needed. alBufferData copies them, which lets the clip be freed while its buffer
    // plays on.
    alBufferData(b.name, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &b.name);
      log::warning("audio: cannot load clip " + clip->name());
      return 0;
    }
    buffers.emplace(clip.get(), b);
    return b.name;
  }
};

MixerOutput::MixerOutput(int frequency, int channels) : device_(std::make_unique<Device>()) {
  if (g_deviceTaken) {
    log::info("audio: the sound device is in use by another output; this one stays silent");
    return;
  }
  frequency_ = frequency;
  Device& d = *device_;
  d.device = alcOpenDevice(nullptr);
  d.context = d.device ? alcCreateContext(d.device, nullptr) : nullptr;
  if (!d.context || !alcMakeContextCurrent(d.context)) {
    log::warning("audio: the browser gives no sound; carrying on silent");
    if (d.device) alcCloseDevice(d.device);
    d.device = nullptr;
    return;
  }
  // At least one source, even if zero or a negative count was asked for.
  d.sources.assign(static_cast<std::size_t>(std::max(1, channels)), 0);
  alGenSources(static_cast<ALsizei>(d.sources.size()), d.sources.data());
  d.sourceVoice.assign(d.sources.size(), 0);
  g_deviceTaken = true;
  open_ = true;
  driver_ = "webaudio";
  log::info("audio: Web Audio, " + std::to_string(d.sources.size()) + " channels");
}

MixerOutput::~MixerOutput() {
  if (!open_) return;
  Device& d = *device_;
  // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached.
  // The context must outlive both, so it is destroyed after them and the device is closed last.
  for (ALuint s : d.sources) alSourceStop(s);
  alDeleteSources(static_cast<ALsizei>(d.sources.size()), d.sources.data());
  for (auto& [key, b] : d.buffers) alDeleteBuffers(1, &b.name);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(d.context);
  alcCloseDevice(d.device);
  g_deviceTaken = false;
}

MixerOutput::Voice MixerOutput::play(const AudioClipPtr& clip, float volume, bool loop) {
  if (!open_ || !clip) return {};
  Device& d = *device_;
  const ALuint buffer = d.bufferFor(clip);
  if (!buffer) return {};
  // Sources that have ended are found by asking OpenAL for their state, so nothing has to be told
  // when a sound finishes.
  auto free = std::find_if(d.sources.begin(), d.sources.end(), [&](ALuint s) { return !d.playing(s); });
  if (free == d.sources.end()) {
    log::info("audio: every channel is busy; dropped " + clip->name());
    return {};
  }
  const ALuint source = *free;
  // A source accepts a new buffer only while stopped or not yet started.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // Looping and gain stay on a source from its previous sound, so both are set on each start.
  alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
  alSourcePlay(source);
  const Voice voice{d.nextVoice++};
  d.sourceVoice[static_cast<std::size_t>(free - d.sources.begin())] = voice.id;
  return voice;
}

void MixerOutput::stop(Voice voice) {
  const int i = device_->sourceOf(voice);
  if (i < 0) return;
  alSourceStop(device_->sources[static_cast<std::size_t>(i)]);
  // Forgets the voice, so later calls with it do nothing.
  device_->sourceVoice[static_cast<std::size_t>(i)] = 0;
}

void MixerOutput::setVolume(Voice voice, float volume) {
  const int i = device_->sourceOf(voice);
  if (i >= 0) alSourcef(device_->sources[static_cast<std::size_t>(i)], AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void MixerOutput::setMasterVolume(float volume) {
  // The listener's gain multiplies each source's own, so muting with 0 and returning to 1 brings
  // the individual volumes back unchanged.
  if (open_) alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

int MixerOutput::channelsPlaying() const {
  if (!open_) return 0;
  return static_cast<int>(std::count_if(device_->sources.begin(), device_->sources.end(),
                                        [this](ALuint s) { return device_->playing(s); }));
}

void MixerOutput::releaseUnused() {
  auto& buffers = device_->buffers;
  for (auto it = buffers.begin(); it != buffers.end();) {
    // A clip nobody holds may still be sounding; its buffer waits for a later call.
    if (it->second.clip.expired() && !device_->bufferInUse(it->second.name)) {
      // Idle sources can still have this buffer attached from their last sound, and the delete
      // would fail, so they are detached first. None of them is playing it, as just checked.
      for (ALuint s : device_->sources) {
        ALint attached = 0;
        alGetSourcei(s, AL_BUFFER, &attached);
        if (static_cast<ALuint>(attached) == it->second.name) alSourcei(s, AL_BUFFER, 0);
      }
      alDeleteBuffers(1, &it->second.name);
      it = buffers.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tp
