#pragma once
// Keeping the tower in the part of the screen the interface leaves it: below the bar at
// the top, above the controls at the bottom, inside the safe area. The camera keeps its
// angle, field of view and place round the tower; only its height is held in.
#include <vector>

#include "platform/render/bounds.h"
#include "platform/render/overlay.h"

namespace tp {
class Camera;
}

namespace tower_framing {

// The screen band (pixels, y up: `low` to `high`) the tower keeps within: the safe area,
// less the elements over the column `x0`..`x1` where the tower is drawn. An element whose
// middle is in the upper half of the screen bounds the band from above, the others from below.
struct Band {
  float low = 0, high = 0;
};
Band freeBand(const std::vector<tp::Rect>& elements, float x0, float x1);

// The height nearest `asked` at which the camera shows `tower` inside `band`; where the
// tower is taller than the band, the nearest height between the one that puts its top
// under the band's upper edge and the one that puts its foot on the lower edge, so that
// either end can still be looked at. `asked` itself when the tower is not in front.
float framedHeight(const tp::Camera& camera, const tp::Bounds& tower, const Band& band, float asked);

// The screen rectangle `box` covers from the camera; none (w = 0) when part of it is not
// in front of the camera.
tp::Rect screenRectOf(const tp::Camera& camera, const tp::Bounds& box, float raisedBy = 0);

}  // namespace tower_framing
