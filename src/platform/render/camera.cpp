/*
 * Finds the active camera and converts between world space and screen pixels. Points go to the
 * screen through the view and projection matrices. The way back inverts no matrix:
 * directionThrough builds the direction from the field of view and the object's rotation.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/render/screen.h"

namespace tp {

Camera* Camera::main() {
  World* world = World::currentOrNull();
  if (!world) return nullptr;
  for (SceneObject* o : world->findAllWithTag("MainCamera"))
    for (Camera* c : o->getAll<Camera>())
      if (c->enabled()) return c;
  Camera* first = nullptr;
  world->forEachEnabled<Camera>([&first](Camera& c) {
    if (!first && !c.object().destroyPending()) first = &c;
  });
  return first;
}

float Camera::aspect() const {
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

Mat4 Camera::view() const {
  // The camera's pose without scale: a scaled camera object still sees the same world.
  return Mat4::trs(object().position(), object().rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projection() const { return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip); }

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec4 clip = viewProjection() * Vec4{world.x, world.y, world.z, 1};
  // A point in the camera's own plane has w near 0; the floor keeps the division finite.
  float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  float x = (clip.x / w * 0.5f + 0.5f) * static_cast<float>(Screen::width());
  float y = (clip.y / w * 0.5f + 0.5f) * static_cast<float>(Screen::height());
  // The z returned is the signed distance along forward, negative behind the camera, and it is the
  // distance screenToWorldPoint takes.
  return {x, y, dot(world - object().position(), object().forward())};
}

Vec3 Camera::directionThrough(Vec2 screen) const {
  float t = std::tan(fieldOfView * kDegToRad * 0.5f);
  float nx = screen.x / static_cast<float>(Screen::width()) * 2 - 1;
  float ny = screen.y / static_cast<float>(Screen::height()) * 2 - 1;
  // Left unnormalized on purpose of its use: the forward part is exactly 1, so multiplying by a
  // distance lands on the plane that far ahead. At 60 degrees the top edge has an up part of about
  // 0.577.
  return object().rotation() * Vec3{nx * t * aspect(), ny * t, 1};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  return object().position() + directionThrough({screen.x, screen.y}) * screen.z;
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  Vec3 through = directionThrough(screen);
  return {object().position() + through * nearClip, through.normalized()};
}

}  // namespace tp
