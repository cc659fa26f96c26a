// The tower camera kept clear of the interface: the height it goes to and, on a screen on
// its side, how near and how wide it opens a game.
#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_layout.h"
#include "tower/block_controller.h"
#include "tower/cam_controller.h"
#include "tower/home_pose.h"
#include "tower/tower_framing.h"

bool camController::standingTower(tp::Bounds& out) const {
  if (!game) return false;
  // Blocks dropping away after a pull are on their way out of the tower.
  bool any = false;
  tp::Vec3 lo, hi;
  for (const tp::SceneObject* block : game->Blocks()) {
    const auto* b = block ? block->get<blockController>() : nullptr;
    if (!block || (b && b->falling)) continue;
    // A block is a unit box scaled to its size; its faces are drawn by its children.
    const tp::Bounds box = tp::Bounds{{}, {0.5f, 0.5f, 0.5f}}.transformed(block->localToWorld());
    lo = any ? tp::Vec3{std::min(lo.x, box.min().x), std::min(lo.y, box.min().y), std::min(lo.z, box.min().z)} : box.min();
    hi = any ? tp::Vec3{std::max(hi.x, box.max().x), std::max(hi.y, box.max().y), std::max(hi.z, box.max().z)} : box.max();
    any = true;
  }
  if (any) out = tp::Bounds::fromMinMax(lo, hi);
  return any;
}

tower_framing::Band camController::bandFor(const tp::Camera& camera, const tp::Bounds& tower, float raise) const {
  const tp::Rect column = tower_framing::screenRectOf(camera, tower, raise);
  std::vector<tp::Rect> elements;
  for (const tp::SceneObject* e : uiOverTower)
    if (e && e->activeInHierarchy()) elements.push_back(tp::placementOf(*e).screenRect());
  return tower_framing::freeBand(elements, column.x, column.x + column.w);
}

float camController::framedTarget() const {
  const auto* camera = object().get<tp::Camera>();
  tp::Bounds tower;
  if (!camera || !standingTower(tower)) return targetHeight;
  const float raise = targetHeight - object().position().y;
  return tower_framing::framedHeight(*camera, tower, bandFor(*camera, tower, raise), targetHeight);
}

void camController::frameOnItsSide(tp::Camera& camera) {
  tp::Bounds tower;
  if (!rotationPivot || !standingTower(tower)) return;
  tp::SceneObject& cam = object();
  tp::Vec3 from = cam.position() - rotationPivot->position();
  from.y = 0;
  const float radius = from.length();
  if (radius < 1e-3f) return;
  const tower_framing::Band band = bandFor(camera, tower, targetHeight - cam.position().y);
  const float room = (band.high - band.low) / static_cast<float>(tp::Screen::height());
  if (room <= 0) return;
  // The tower should fill this much of the view's height at its distance, seen at the pitch.
  constexpr float kFill = 0.8f, kNearest = 0.55f;
  const float span = tower.size().y * std::cos(kPitch * tp::kDegToRad) / (kFill * room);
  // The narrowest view that shows it whole from where the camera stands, within the zoom's
  // range; then nearer, while the tower is small for that view.
  const float fov = std::clamp(2 * std::atan(0.5f * span / radius) * tp::kRadToDeg, kMinFov, kMaxFov);
  camera.fieldOfView = fov;
  const float wanted = 0.5f * span / std::tan(0.5f * fov * tp::kDegToRad);
  const tp::Vec3 p = rotationPivot->position() + from * (std::clamp(wanted, kNearest * radius, radius) / radius);
  cam.setPosition({p.x, cam.position().y, p.z});
}

void camController::refitTurnedScreen() {
  const bool onItsSide = tp::Screen::width() > tp::Screen::height();
  auto* camera = object().get<tp::Camera>();
  if (onItsSide == onItsSide_ || !camera) return;
  onItsSide_ = onItsSide;
  if (onItsSide) {
    frameOnItsSide(*camera);
    return;
  }
  // Upright again: the view and the distance of an upright game.
  if (startFov_ > 0) camera->fieldOfView = startFov_;
  if (!rotationPivot) return;
  tp::Vec3 home = kHomeCameraPosition - rotationPivot->position(), from = object().position() - rotationPivot->position();
  home.y = from.y = 0;
  if (from.length() < 1e-3f) return;
  const tp::Vec3 p = rotationPivot->position() + from * (home.length() / from.length());
  object().setPosition({p.x, object().position().y, p.z});
}
