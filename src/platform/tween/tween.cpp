/*
 * Starts animations of an object's rotation, scale or position by handing its TweenRunner a setter
 * to call with progress t. Start values are read once, at the call, so the setters don't depend on
 * where the object is later. At t >= 1 they write the exact target, leaving no rounding from the
 * interpolation.
 */
#include "platform/tween/tween.h"

#include "platform/tween/polyline.h"
#include "platform/tween/tween_runner.h"

namespace tp::Tween {

TweenHandle rotateTo(SceneObject& object, Vec3 eulerDegrees, float duration, Ease curve) {
  const Quat from = object.rotation();
  const Quat to = Quat::euler(eulerDegrees);
  return TweenRunner::of(object).animate(TweenChannel::Rotation, duration, curve, [from, to](SceneObject& o, float t) {
    o.setRotation(t >= 1 ? to : slerp(from, to, t));
  });
}

TweenHandle scaleTo(SceneObject& object, Vec3 scale, float duration, Ease curve) {
  const Vec3 from = object.localScale();
  return TweenRunner::of(object).animate(TweenChannel::Scale, duration, curve, [from, scale](SceneObject& o, float t) {
    o.setLocalScale(t >= 1 ? scale : lerp(from, scale, t));
  });
}

TweenHandle scaleTo(SceneObject& object, float uniformScale, float duration, Ease curve) {
  return scaleTo(object, Vec3::one() * uniformScale, duration, curve);
}

TweenHandle moveTo(SceneObject& object, Vec3 position, float duration, Ease curve) {
  const Vec3 from = object.position();
  return TweenRunner::of(object).animate(TweenChannel::Position, duration, curve, [from, position](SceneObject& o, float t) {
    o.setPosition(t >= 1 ? position : lerp(from, position, t));
  });
}

TweenHandle path(SceneObject& object, std::vector<Vec3> points, float duration, Ease curve) {
  if (points.empty()) return {};
  // The object's position becomes the first point, so one given point makes a straight move. From
  // the origin through (3,0,0) to (3,1,0) the length is 4, and t = 0.75 is the corner.
  points.insert(points.begin(), object.position());
  // Copied before the points are moved into the line.
  const Vec3 last = points.back();
  auto line = std::make_shared<const Polyline>(std::move(points));
  return TweenRunner::of(object).animate(TweenChannel::Position, duration, curve, [line, last](SceneObject& o, float t) {
    o.setPosition(t >= 1 ? last : line->at(t));
  });
}

void killAll(SceneObject& object) {
  if (TweenRunner* r = object.get<TweenRunner>()) r->killAll();
}

}  // namespace tp::Tween
