#include "tower/cam_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/screen.h"

void camController::created() {
  if (auto* camera = object().get<tp::Camera>()) startFov_ = camera->fieldOfView;
}

void camController::Reframe() {
  percentHeight = 1;
  // The target is worked out anew for the tower standing now, even at the same fraction.
  prevHeightPercent = -1;
  updateTarget();
  currentOrbit = 0;
  facing_ = false;
  auto* camera = object().get<tp::Camera>();
  if (!camera) return;
  if (startFov_ > 0) camera->fieldOfView = startFov_;
  // A screen on its side is short for a tower: a game opens with the tower filling the room
  // the bars leave it, as far as the zoom's range allows.
  onItsSide_ = tp::Screen::width() > tp::Screen::height();
  if (onItsSide_ && game && game->InPlay()) frameOnItsSide(*camera);
}

void camController::Zoom(int qty) {
  if (tp::Camera* camera = tp::Camera::main())
    camera->fieldOfView = std::clamp(camera->fieldOfView + static_cast<float>(qty), kMinFov, kMaxFov);
}

void camController::frameTick() {
  updateTarget();
  const bool playing = game && game->InPlay();
  // The player's own orbit, or the end of the game, ends a turn to show a move.
  if (currentOrbit != 0 || !playing) facing_ = false;
  if (currentOrbit != 0) orbit();
  if (facing_) face();
  if (playing) refitTurnedScreen();
  if (playing) follow();
}

void camController::updateTarget() {
  // The target is worked out only when the fraction changes, so blocks added or removed don't move
  // it by themselves. The differing initial values (1 and 0) make the first tick compute it.
  if (percentHeight == prevHeightPercent) return;
  prevHeightPercent = percentHeight;
  // With no block there is no range: the target stays and the fraction counts as handled.
  float lowest = 0, highest = 0;
  if (!blockLevels(lowest, highest)) return;
  const float top = highest + heightOffset;
  const float bottom = lowest + heightOffset;
  // With blocks from 0 to 10 and an offset of 5, a fraction of 0.25 gives 5 + 10 * 0.75 = 12.5.
  // The clamp below matters because a slide can push percentHeight outside 0..1.
  const float candidate = bottom + (top - bottom) * (1 - percentHeight);
  targetHeight = std::min(top, std::max(bottom, candidate));
}

void camController::orbit() { turnAbout(currentOrbit * tp::Time::deltaTime() * orbitSpeedMod); }

void camController::turnAbout(float degrees) {
  tp::SceneObject& cam = object();
  const tp::Vec3 pivot = rotationPivot ? rotationPivot->position() : tp::Vec3{};
  cam.lookAt(pivot, tp::Vec3::up());
  const tp::Vec3 angles = cam.eulerAngles();
  // The heading comes from lookAt, but its pitch is replaced, so the camera's height above the
  // pivot doesn't tilt the view.
  cam.setEulerAngles({kPitch, angles.y, angles.z});
  cam.rotateAround(pivot, tp::Vec3::up(), degrees);
}

bool camController::blockLevels(float& lowest, float& highest) const {
  if (!game) return false;
  bool any = false;
  for (const tp::SceneObject* block : game->Blocks()) {
    if (!block) continue;
    const float y = block->localPosition().y;
    lowest = any ? std::min(lowest, y) : y;
    highest = any ? std::max(highest, y) : y;
    any = true;
  }
  return any;
}

float camController::fractionFor(float y) const {
  float lowest = 0, highest = 0;
  // A single level would divide by zero, so the present fraction is kept.
  if (!blockLevels(lowest, highest) || highest <= lowest) return percentHeight;
  return std::clamp(1 - (y - lowest) / (highest - lowest), 0.0f, 1.0f);
}

camController::View camController::view() const {
  const tp::Vec3 pivot = rotationPivot ? rotationPivot->position() : tp::Vec3{};
  tp::Vec3 from = object().position() - pivot;
  from.y = 0;
  return {from.length() > 1e-4f ? from.normalized() : from, percentHeight, targetHeight};
}

bool camController::comeRound(tp::Vec3 fromAxis) {
  fromAxis.y = 0;
  if (fromAxis.length() < 1e-4f) return false;
  faceFrom_ = fromAxis.normalized();
  facing_ = true;
  return true;
}

void camController::FaceFrom(tp::Vec3 fromAxis, float y) {
  if (comeRound(fromAxis)) percentHeight = fractionFor(y);
}

void camController::ReturnTo(const View& v) {
  if (!comeRound(v.fromAxis)) return;
  percentHeight = prevHeightPercent = v.percentHeight;
  targetHeight = v.targetHeight;
}

void camController::face() {
  const tp::Vec3 pivot = rotationPivot ? rotationPivot->position() : tp::Vec3{};
  tp::Vec3 now = object().position() - pivot;
  now.y = 0;
  if (now.length() < 1e-4f) {
    facing_ = false;
    return;
  }
  now = now.normalized();
  // The signed angle about the up axis from where the camera is to where it should be.
  const float angle = std::atan2(tp::dot(tp::Vec3::up(), tp::cross(now, faceFrom_)), tp::dot(now, faceFrom_)) *
                      tp::kRadToDeg;
  const float step = faceSpeed * tp::Time::deltaTime();
  // At 75 degrees per second a 0.02 s frame allows 1.5 degrees. An angle within the step passes
  // the clamp unchanged, so the last turn lands exactly, and clearing facing_ ends the wait in
  // TurnCPU.
  if (std::fabs(angle) <= step) facing_ = false;
  turnAbout(std::clamp(angle, -step, step));
}

void camController::follow() {
  tp::SceneObject& cam = object();
  const tp::Vec3 p = cam.position();
  const float goal = framedTarget();
  // A framed goal worked out anew each frame differs by rounding alone once arrived.
  if (p.y == goal || (goal != targetHeight && std::fabs(p.y - goal) < 1e-4f)) return;
  // The last hair of the approach is taken at once: a camera that has arrived stands still,
  // and a still picture is drawn again only where something moves.
  constexpr float kArrived = 0.002f;
  if (std::fabs(p.y - goal) < kArrived) {
    cam.setPosition({p.x, goal, p.z});
    return;
  }
  const float t = std::clamp(tp::Time::deltaTime() * smoothSpeed, 0.0f, 1.0f);
  cam.setPosition(tp::lerp(p, tp::Vec3{p.x, goal, p.z}, t));
}
