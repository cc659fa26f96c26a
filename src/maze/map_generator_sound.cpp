#include "maze/map_generator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"

// The maze's one-shot sounds come from the audio source on the camera's object.
void mapGenerator::playOnCamera(const tp::AudioClipPtr& clip) const {
  if (!MC || !clip) return;
  if (tp::AudioSource* source = MC->object().get<tp::AudioSource>()) source->playOneShot(clip);
}
