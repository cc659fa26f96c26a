/*
 * Keeps each rendered clip in a static map under its name alone, so different recipes need
 * different names.
 */
#include "platform/audio/synth_cache.h"

#include <map>

namespace tp::synth {

AudioClipPtr renderOnce(const std::string& name, const std::function<AudioClipPtr()>& render) {
  static std::map<std::string, AudioClipPtr> rendered;
  auto it = rendered.find(name);
  if (it == rendered.end()) it = rendered.emplace(name, render()).first;
  return it->second;
}

}  // namespace tp::synth
