#include "tower/cam_controller.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "tower/game_controller.h"

void camController::created() {
  if (tp::SceneObject* g = tp::findWithTag("GameController")) gc = g->get<gameController>();
}

void camController::Zoom(int qty) {
  if (tp::Camera* camera = tp::Camera::main())
    camera->fieldOfView = std::clamp(camera->fieldOfView + static_cast<float>(qty), kMinFov, kMaxFov);
}

void camController::frameTick() {
  updateTarget();
  if (currentOrbit != 0) orbit();
  if (gc && gc->gameStatus == GameStatus::Playing) follow();
}

void camController::updateTarget() {
  if (percentHeight == prevHeightPercent) return;
  prevHeightPercent = percentHeight;
  // With no block there is no range: the target stays and the fraction counts as handled.
  if (!gc) return;
  bool any = false;
  float lowest = 0, highest = 0;
  for (const tp::SceneObject* block : gc->allBlocks) {
    if (!block) continue;
    const float y = block->localPosition().y;
    lowest = any ? std::min(lowest, y) : y;
    highest = any ? std::max(highest, y) : y;
    any = true;
  }
  if (!any) return;
  const float top = highest + heightOffset;
  const float bottom = lowest + heightOffset;
  const float candidate = bottom + (top - bottom) * (1 - percentHeight);
  targetHeight = std::min(top, std::max(bottom, candidate));
}

void camController::orbit() {
  tp::SceneObject& cam = object();
  const tp::Vec3 pivot = rotationPivot ? rotationPivot->position() : tp::Vec3{};
  cam.lookAt(pivot, tp::Vec3::up());
  const tp::Vec3 angles = cam.eulerAngles();
  cam.setEulerAngles({kPitch, angles.y, angles.z});
  cam.rotateAround(pivot, tp::Vec3::up(), currentOrbit * tp::Time::deltaTime() * orbitSpeedMod);
}

void camController::follow() {
  tp::SceneObject& cam = object();
  const float t = std::clamp(tp::Time::deltaTime() * smoothSpeed, 0.0f, 1.0f);
  const tp::Vec3 p = cam.position();
  cam.setPosition(tp::lerp(p, tp::Vec3{p.x, targetHeight, p.z}, t));
}
