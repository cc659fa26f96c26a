#pragma once
// A camera on a scene object: it looks along the object's forward (+z) with its up,
// a perspective view of `fieldOfView` degrees vertically over the whole screen.
// Screen points are in pixels with the origin at the bottom left; their z is the
// distance in front of the camera along its forward axis.
#include "platform/engine/world.h"
#include "platform/render/frustum.h"
#include "platform/render/ray.h"

namespace tp {

enum class CameraClear {
  Color,     // the background colour
  Gradient,  // a vertical blend from backgroundColor (bottom) to backgroundTop
  Depth,     // keeps what earlier cameras drew, clears depth only
  Nothing,
};

class Camera : public BehaviourOf<Camera> {
 public:
  using RegistryKind = Camera;  // the drawing finds it without a search
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  CameraClear clear = CameraClear::Color;
  Color backgroundColor = Color::hex(0xdfe8f5);
  Color backgroundTop = Color::hex(0xf6f0ff);
  float depth = 0;  // cameras draw in increasing depth

  // The first active camera tagged "MainCamera", else the first active camera; null if none.
  static Camera* main();

  float aspect() const;  // of the screen, width / height
  Mat4 view() const;
  Mat4 projection() const;
  Mat4 viewProjection() const { return projection() * view(); }
  Frustum frustum() const { return Frustum(viewProjection()); }

  Vec3 worldToScreenPoint(Vec3 world) const;
  // The world point at screen (x, y) and distance z in front of the camera.
  Vec3 screenToWorldPoint(Vec3 screen) const;
  // From the near plane through the screen point.
  Ray screenPointToRay(Vec2 screen) const;
  // Whether a box is (at least partly) inside the view volume.
  bool sees(const Bounds& box) const { return frustum().intersects(box); }

 private:
  // The direction, in world space, through a screen point at unit forward distance.
  Vec3 directionThrough(Vec2 screen) const;
};

}  // namespace tp
