#include "tower/slot_slide.h"

namespace {

// Below this share of a crosswise unit's image, an axis's image is too foreshortened:
// a pixel of the finger would throw the block a long way.
constexpr float kShortestImageShare = 0.35f;

tp::Vec2 image(const tp::Camera& camera, tp::Vec3 at, tp::Vec3 direction) {
  const tp::Vec3 a = camera.worldToScreenPoint(at);
  const tp::Vec3 b = camera.worldToScreenPoint(at + direction);
  return {b.x - a.x, b.y - a.y};
}

float dot2(tp::Vec2 a, tp::Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

std::optional<float> slotSlide::along(const tp::Camera& camera, tp::Vec3 at, tp::Vec3 axis, tp::Vec2 finger) {
  if (!anchored_) {
    anchored_ = true;
    anchorAt_ = at;
    anchorFinger_ = finger;
  }
  const tp::Vec2 axisImage = image(camera, anchorAt_, axis);
  const tp::Vec2 acrossImage = image(camera, anchorAt_, camera.object().right());
  const float length = axisImage.length();
  if (length < 1e-3f || length < kShortestImageShare * acrossImage.length()) {
    anchored_ = false;
    return std::nullopt;
  }
  const float wanted = dot2(finger - anchorFinger_, axisImage) / (length * length);
  const float now = tp::dot(at - anchorAt_, axis);
  return wanted - now;
}
