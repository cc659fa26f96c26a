#pragma once
// Clips are pure functions of their recipe, so each is rendered once, on first use,
// and that same clip is handed out after (scene reloads ask again and again).
#include <functional>
#include <string>

#include "platform/audio/audio_clip.h"

namespace tp::synth {

AudioClipPtr renderOnce(const std::string& name, const std::function<AudioClipPtr()>& render);

}  // namespace tp::synth
