#pragma once
// A digest of everything a frame shows: the screen size and clear colour, the cameras
// in order, the light, every visible renderer (its placement, mesh and mesh version,
// shadow flags and materials), the backdrop and overlay with the textures they show
// and those textures' versions. Playing particles and trails that draw a ribbon change
// as game time goes on, so while there are any the game time counts too. Two frames with
// the same digest come out the same, which lets a still screen skip its drawing; the
// overlay has its own, so that a frame whose overlay alone changed can keep the scene.
#include <cstdint>

#include "platform/render/overlay.h"
#include "platform/render/scene_view.h"

namespace tp {

struct FrameInputs {
  SceneView& view;  // its visible items' looks are filled in
  const Overlay& backdrop;
  const Overlay& overlay;
  int width, height;
  Color clearColor;
  float gameTime;
};

struct FrameSignature {
  std::uint64_t scene = 0;    // everything under the overlay, the backdrop included
  std::uint64_t overlay = 0;
  bool operator==(const FrameSignature&) const = default;
};

FrameSignature frameSignature(const FrameInputs& frame);

// What one renderer shows and casts: its placement, mesh and mesh version, shadow flags
// and materials.
std::uint64_t lookOf(const RenderItem& item);
// What an overlay draws, with the versions of the textures it shows.
std::uint64_t digestOf(const Overlay& overlay);

}  // namespace tp
