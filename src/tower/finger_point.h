#pragma once
// Where the finger holds a lifted block: on the horizontal plane at the block's height,
// where the finger's ray meets it. A ray that grazes that plane (the block at the
// camera's eye level) tells the side but not the distance; the point is then taken on
// the ray's level trace, where it crosses the block's own long axis (the way a block
// in a tower can go), or straight across the trace when that axis runs along it.
#include <optional>

#include "platform/engine/math.h"
#include "platform/render/ray.h"

namespace fingerPoint {

enum class Method { Plane, AlongAxis, Across };

struct Point {
  tp::Vec3 at;  // at the given height
  Method method;
};

// The finger's point at `height` for `ray`; `last` is the finger's previous point (the
// grazing methods move on from it), `axis` the block's long axis. None only when the
// ray has no level trace (it points straight up or down).
std::optional<Point> on(const tp::Ray& ray, float height, tp::Vec3 last, tp::Vec3 axis);

}  // namespace fingerPoint
