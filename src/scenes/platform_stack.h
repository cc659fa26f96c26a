#pragma once
// The platform systems of a running app, added to a World in the order the frame needs
// them and wired to each other: input first (touches feed the interface and pointer
// picking), the interface before the renderer (it fills the overlay the renderer
// draws), physics, the renderer, and audio last (it is torn down first).
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/engine/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_system.h"

struct PlatformOptions {
  bool headless = true;
  std::string screenshotPath;  // headless: draw offscreen so the last frame can be saved
  bool sound = false;          // open a sound device
  tp::RenderQuality quality = tp::RenderQuality::Auto;
};

struct PlatformStack {
  tp::InputSystem* input = nullptr;
  tp::UiSystem* ui = nullptr;
  tp::PhysicsWorld* physics = nullptr;
  tp::Renderer* renderer = nullptr;
  tp::AudioSystem* audio = nullptr;
};

PlatformStack addPlatformSystems(tp::World& world, const PlatformOptions& options);

// The scene object whose volume is under a screen point, through the main camera.
tp::SceneObject* objectUnderScreenPoint(const tp::PhysicsWorld& physics, tp::Vec2 screenPoint);
