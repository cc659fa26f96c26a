/*
 * Takes a cell from its first touch to its removal. Contacts may arrive several times, from the
 * physics or from the ball's own sampling of its step, and touched_ lets one through. That contact
 * asks onBurst for the count, plays a bubble, spawns the effect and starts the shrink, while
 * DestroyGameObj waits it out before removing the object and calling onRemoved.
 */
#include "maze/color_floor_controller.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/tween/tween.h"

namespace {
std::string lowerCase(std::string s) {
  // std::tolower is undefined for negative values, hence the unsigned char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

void playOnMainCamera(const tp::AudioClipPtr& clip) {
  if (tp::Camera* cam = tp::Camera::main())
    if (tp::AudioSource* source = cam->object().get<tp::AudioSource>()) source->playOneShot(clip);
}
}  // namespace

void colorFloorController::contactBegin(tp::SceneObject& other) {
  if (lowerCase(other.tag()) != "player") return;
  // A cell bursts once; the ball may still brush it while it shrinks.
  if (touched_) return;
  touched_ = true;

  // The k-th cell of a move plays the k-th bubble; the cells after the last bubble play it again.
  const std::optional<int> burstBefore = onBurst ? onBurst() : std::nullopt;
  // With five bubbles, a count of 2 plays index 2, while 7 or no count plays index 4. onBurst is
  // asked before the sound setting is read, so the level counts bursts with the sound off too.
  if (!soundsBubbles.empty()) {
    const int last = static_cast<int>(soundsBubbles.size()) - 1;
    const int index = burstBefore && *burstBefore < last ? *burstBefore : last;
    if (tp::prefs().getInt("SOUND_ON") == 1) playOnMainCamera(soundsBubbles[static_cast<std::size_t>(index)]);
  }

  if (colorEffect) {
    // The colour is written on colorEffect itself, before instantiate, so that the new burst
    // starts with it.
    if (auto* burst = colorEffect->get<tp::ParticleBurst>())
      if (auto* look = object().get<tp::MeshRenderer>())
        if (look->sharedMaterial()) burst->startColor = look->sharedMaterial()->color;
    tp::instantiate(*colorEffect, object().position(), colorEffect->rotation());
  }
  tp::Tween::scaleTo(object(), 0.0f, 1.0f);
  startRoutine(DestroyGameObj());
}

tp::Routine colorFloorController::DestroyGameObj() {
  // As long as the shrink started in contactBegin; a shorter wait would cut it off.
  co_await tp::waitSeconds(1.0f);
  tp::destroy(object());
  if (onRemoved) onRemoved();
}
