#pragma once
// The tower's two sound switches, "Sound_SFX" (effects) and "Sound_Music". A switch the
// player has never touched is on, so that a first game is not silent.
#include <string_view>

#include "platform/prefs/pref_store.h"

inline bool soundSwitchOn(std::string_view key) { return tp::prefs().getInt(key, 1) != 0; }
