/*
 * Joins a world with input, interface, physics, audio and headless rendering, so that tests can
 * run the whole scene without a sound device.
 */
#pragma once
// A World with the platform systems the maze scene uses, headless.
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/ui_system.h"

namespace maze_test {

struct MazeWorld {
  tp::World world;
  tp::InputSystem& input = world.addSystem<tp::InputSystem>(world);
  tp::UiSystem& ui = world.addSystem<tp::UiSystem>(world);
  tp::PhysicsWorld& physics = world.addSystem<tp::PhysicsWorld>();
  tp::AudioSystem& audio = world.addSystem<tp::AudioSystem>(tp::AudioSettings{.openDevice = false});
  tp::Renderer& renderer = world.addSystem<tp::Renderer>(tp::RendererOptions{.headless = true});

  // The callbacks capture this, so the object must stay where it was built. Touches feed the
  // interface, which in turn tells the input what lies over it.
  MazeWorld() {
    ui.setPointerSource([this] { return tp::uiPointersFrom(input.state().touches()); });
    ui.setOverlay(&renderer.overlay());
    input.setUiHitTest([this](tp::Vec2 p) { return ui.isOverUi(p); });
  }
};

}  // namespace maze_test
