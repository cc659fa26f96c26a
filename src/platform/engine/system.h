#pragma once
// A facility of the platform layer (physics, drawing, input, audio...) that takes part
// in the frame loop. Systems are called in the order they were added to the World.
namespace tp {

class SceneObject;

class System {
 public:
  virtual ~System() = default;
  // Start of the frame, before start() calls and physics: input is read here.
  virtual void beginFrame() {}
  // One physics step of `dt` game seconds, after the behaviours' physics ticks.
  virtual void physicsStep(float /*dt*/) {}
  // After the after-frame ticks: drawing.
  virtual void draw() {}
  // An object is about to be freed (its behaviours' destroyed() already ran).
  virtual void objectDestroyed(SceneObject& /*object*/) {}
  // A scene was built and its objects received created().
  virtual void sceneLoaded() {}
};

}  // namespace tp
