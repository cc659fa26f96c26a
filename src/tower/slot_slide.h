#pragma once
// How far a block held in its slot goes along its own axis as the finger moves: by the
// finger's move along the block's image on the screen, the axis's image read at the block.
// A drag along that image moves the block just under the finger; a drag a little off it
// moves the block by its share along the image, never back.
#include <optional>

#include "platform/engine/math.h"
#include "platform/render/camera.h"

class slotSlide {
 public:
  // The move along `axis` (horizontal, unit) that takes the block at `at` to where the
  // finger at `finger` puts it. The first call after a reset anchors at the block and the
  // finger and asks for no move. None when the axis points so nearly at the camera that
  // its image is too short to read a slide from.
  std::optional<float> along(const tp::Camera& camera, tp::Vec3 at, tp::Vec3 axis, tp::Vec2 finger);
  void reset() { anchored_ = false; }

 private:
  bool anchored_ = false;
  tp::Vec3 anchorAt_{};
  tp::Vec2 anchorFinger_{};
};
