#pragma once
// Framing the maze under the interface: the grid goes into the largest part of the
// screen that the interface's elements leave free, and the camera, keeping its angle and
// field of view, takes the lowest height that shows the grid whole there.
#include <optional>
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/bounds.h"
#include "platform/render/overlay.h"

namespace tp {
class Camera;
}

namespace camera_fit {

// The screen rectangles (pixels) of every element under `groups`, hidden ones too: the
// offers of a bar come and go with play, and the grid should not move when they do.
std::vector<tp::Rect> elementRects(const std::vector<tp::SceneObject*>& groups);

// Of the rectangles of `screen` that overlap none of `taken`, the one in which content of
// `aspect` (width / height) is shown largest, or one nearly as large (within 15 %) that
// holds it nearer the middle of the screen. The whole screen when nothing is free.
tp::Rect largestFreeRect(const tp::Rect& screen, const std::vector<tp::Rect>& taken, float aspect);

// The screen rectangle a box covers from the camera (its eight corners).
tp::Rect screenRectOf(const tp::Camera& camera, const tp::Bounds& box);

// Where the camera goes to show `grid` whole inside `free`, as near the middle of the
// screen as that space allows, from as low as it can, with each of `markers` at least partly in view; its rotation is kept. None when
// no height does (the camera is left where it was).
std::optional<tp::Vec3> framedPosition(tp::Camera& camera, const tp::Bounds& grid,
                                       const std::vector<tp::Bounds>& markers, const tp::Rect& free);

}  // namespace camera_fit
