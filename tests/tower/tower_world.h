#pragma once
// A headless world with the platform systems wired as the app wires them.
#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "scenes/platform_stack.h"

namespace tower_test {

class TowerWorld {
 public:
  TowerWorld();
  tp::World world;
  PlatformStack stack;
  tp::PhysicsWorld& physics;
  tp::InputSystem& input;
  tp::UiSystem& ui;
  tp::AudioSystem& audio;

  // Frames of 1/60 real second until `seconds` of real time passed.
  void runReal(float seconds);
};

// A fresh in-memory store for each test.
inline void freshStore() { tp::installPrefs(tp::PrefStore::openInMemory()); }

}  // namespace tower_test
