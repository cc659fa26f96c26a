#pragma once
// A digest of everything a frame shows: the screen size and clear colour, the cameras
// in order, the light, every visible renderer (its placement, mesh and mesh version,
// shadow flags and materials), the backdrop and overlay with the textures they show
// and those textures' versions. Playing particles and trails that draw a ribbon change
// as game time goes on, so while there are any the game time counts too. Two frames with
// the same digest come out the same, which lets a still screen skip its drawing.
#include <cstdint>

#include "platform/render/overlay.h"
#include "platform/render/scene_view.h"

namespace tp {

struct FrameInputs {
  const SceneView& view;
  const Overlay& backdrop;
  const Overlay& overlay;
  int width, height;
  Color clearColor;
  float gameTime;
};

std::uint64_t frameSignature(const FrameInputs& frame);

}  // namespace tp
