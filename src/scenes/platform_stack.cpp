/*
 * Assembles the engine's systems for one World and joins them with callbacks, so that the systems
 * need not know one another. Options reach the renderer and the audio device; the returned stack
 * holds plain pointers to systems added to the World.
 */
#include "scenes/platform_stack.h"

#include "platform/render/camera.h"
#include "platform/ui/ui_pointer.h"
#include "tower/tower_physics.h"

// Null both when there is no main camera and when the ray meets nothing, so a caller can't tell
// the two apart.
tp::SceneObject* objectUnderScreenPoint(const tp::PhysicsWorld& physics, tp::Vec2 screenPoint) {
  tp::Camera* camera = tp::Camera::main();
  if (!camera) return nullptr;
  tp::Ray ray = camera->screenPointToRay(screenPoint);
  auto hit = physics.raycast(ray.origin, ray.direction);
  return hit ? hit->object : nullptr;
}

PlatformStack addPlatformSystems(tp::World& world, const PlatformOptions& options) {
  PlatformStack stack;
  stack.input = &world.addSystem<tp::InputSystem>(world);
  stack.ui = &world.addSystem<tp::UiSystem>(world);
  // The maze's ball only glides and asks queries: the tower's tuning serves both games.
  stack.physics = &world.addSystem<tp::PhysicsWorld>(towerPhysics());
  tp::RendererOptions render;
  render.headless = options.headless;
  render.screenshotPath = options.screenshotPath;
  render.quality = options.quality;
  stack.renderer = &world.addSystem<tp::Renderer>(render);
  tp::AudioSettings audio;
  audio.openDevice = options.sound;
  stack.audio = &world.addSystem<tp::AudioSystem>(audio);

  tp::InputSystem& input = *stack.input;
  tp::UiSystem& ui = *stack.ui;
  tp::PhysicsWorld& physics = *stack.physics;
  // Wiring waits until all five exist. The callbacks hold references, so the systems must stay
  // alive as long as a callback can run.
  ui.setPointerSource([&input] { return tp::uiPointersFrom(input.state().touches()); });
  ui.setOverlay(&stack.renderer->overlay());
  ui.setBackdropOverlay(&stack.renderer->backdrop());
  input.setUiHitTest([&ui](tp::Vec2 p) { return ui.isOverUi(p); });
  input.setPicker([&physics](tp::Vec2 p) { return objectUnderScreenPoint(physics, p); });
  return stack;
}
