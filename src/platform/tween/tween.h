#pragma once
// Value animations of scene objects on game time (the World's frame time, so the time
// scale applies). Each starts from the object's value when it is called, first moves in
// the next frame, and ends exactly on the target after `duration` game seconds. A later
// animation of the same kind (position, rotation or scale) on the same object replaces
// the earlier one. The default curve is Ease::OutQuad: fast at first, settling at the end.
//
// Positions and rotations are world values; the scale is the local scale. A rigid body
// follows its object, so moving the object moves the body.
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace tp::Tween {

// Turns to the rotation of these Euler angles (degrees) along the shorter way round.
TweenHandle rotateTo(SceneObject& object, Vec3 eulerDegrees, float duration, Ease curve = kDefaultEase);
TweenHandle scaleTo(SceneObject& object, Vec3 scale, float duration, Ease curve = kDefaultEase);
TweenHandle scaleTo(SceneObject& object, float uniformScale, float duration, Ease curve = kDefaultEase);
TweenHandle moveTo(SceneObject& object, Vec3 position, float duration, Ease curve = kDefaultEase);
// From the object's position through every point in order, along straight segments.
// The curve gives the share of the whole length covered: with Ease::Linear the speed is
// the same on every segment, whatever its length.
TweenHandle path(SceneObject& object, std::vector<Vec3> points, float duration, Ease curve = kDefaultEase);

// Stops every animation of the object where it is.
void killAll(SceneObject& object);

}  // namespace tp::Tween
