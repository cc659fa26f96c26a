/*
 * Publishes the latest controls object as the shared instance and switches the stored sound
 * setting with its button image.
 */
#include "maze/controls.h"

#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_image.h"

controls* controls::instance = nullptr;

void controls::created() { instance = this; }

void controls::VolumeControl() {
  tp::PrefStore& store = tp::prefs();
  // A value other than 1 counts as off and becomes 1.
  store.setInt("SOUND_ON", store.getInt("SOUND_ON") == 1 ? 0 : 1);
  if (soundImg) soundImg->color = tp::Color::white().withAlpha(store.getInt("SOUND_ON") == 1 ? 1.0f : 0.5f);
}
