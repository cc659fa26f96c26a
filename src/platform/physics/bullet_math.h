#pragma once
// Conversions between the engine's math types and Bullet's; the two share one
// quaternion convention, so components carry over as they are.
#include <btBulletDynamicsCommon.h>

#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"

namespace tp::physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// The object's world pose, without its scale (volumes carry the scale).
inline btTransform poseOf(const SceneObject& o) { return btTransform(toBt(o.rotation()), toBt(o.position())); }

}  // namespace tp::physics_detail
