/*
 * Finds blocks and handles them through the scene's own camera, interface and physics, as a finger
 * on the screen would. liftAndSlide asks pressPoint where to touch, holds until the block is
 * picked up and then moves the finger a step per frame. It leaves the finger down, so the caller
 * has to end the touch at the returned point.
 */
#include "tower/tower_scene_fixture.h"

#include <cmath>

#include "platform/render/screen.h"

namespace tower_test {

std::optional<tp::Vec2> TowerSceneTest::pressPoint(const tp::SceneObject& block) const {
  tp::Camera* camera = tp::Camera::main();
  const tp::Vec3 axis = block.right();
  for (float along : {-1.35f, 1.35f, -0.9f, 0.9f, 0.0f}) {
    const tp::Vec3 s = camera->worldToScreenPoint(block.position() + axis * along);
    const tp::Vec2 p{s.x, s.y};
    // A point with z at or below 0 is not in front of the camera, so its x and y mean nothing.
    if (s.z <= 0 || p.x < 5 || p.y < 5 || p.x > tp::Screen::width() - 5 || p.y > tp::Screen::height() - 5) continue;
    if (w->ui.isOverUi(p)) continue;
    const tp::Ray ray = camera->screenPointToRay(p);
    const auto hit = w->physics.raycast(ray.origin, ray.direction);
    if (hit && hit->object == &block) return p;
  }
  return std::nullopt;
}

tp::SceneObject* TowerSceneTest::block(int floor, int slot) {
  for (tp::SceneObject* o : gc().allBlocks) {
    const auto* b = o->get<blockController>();
    if (b->floorIndex == floor && b->floorPos == slot) return o;
  }
  return nullptr;
}

tp::Vec2 TowerSceneTest::liftAndSlide(tp::SceneObject& b, float distance, bool stopWhenFree) {
  const auto start = pressPoint(b);
  EXPECT_TRUE(start.has_value());
  // EXPECT_TRUE does not stop the function, so this keeps the empty optional from being
  // dereferenced.
  if (!start) return {};
  touchBegin(*start);
  frames(40);  // past half a real second
  auto& bc = *b.get<blockController>();
  EXPECT_TRUE(bc.pickedUp);
  tp::Camera* camera = tp::Camera::main();
  // The finger's point at the block's height; the block follows it in that plane.
  const tp::Vec3 grab = camera->screenPointToRay(*start).atHeight(bc.pickedY).value_or(b.position());
  tp::Vec3 axis = b.right();
  // Keeps the slide level even if the block lies slightly tilted.
  axis.y = 0;
  axis = axis.normalized();
  // Slide out towards whichever end keeps the finger lower on the screen.
  const tp::Vec3 forward = camera->object().forward();
  const float sign = tp::dot(axis, forward) > 0 ? -1.0f : 1.0f;
  tp::Vec2 p = *start;
  for (float d = 0.05f; d <= distance; d += 0.05f) {
    const tp::Vec3 s = camera->worldToScreenPoint(grab + axis * (sign * d));
    p = {s.x, s.y};
    touchMove(p);
    frames(1);
    // Contacts are ignored for the first 0.5 of travel, so an early zero cannot end the slide.
    if (stopWhenFree && bc.touchedObjects == 0 && d > 0.5f) break;
  }
  frames(2);
  return p;
}

}  // namespace tower_test
