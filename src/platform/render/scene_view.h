#pragma once
// What one frame shows: the active cameras in drawing order, the renderers with their
// world placement, the particle bursts, the trails and the light. Gathering it also
// records, on every renderer, whether an active camera's view volume holds it; this
// needs no GPU, so visibility is the same with or without a window.
#include <cstdint>
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/bounds.h"

namespace tp {

class Camera;
class Light;
class MeshRenderer;
class ParticleBurst;
class Trail;

struct RenderItem {
  MeshRenderer* renderer;
  Mat4 model;
  Bounds bounds;  // world space
  bool visible;
  std::uint64_t look = 0;  // lookOf() a visible item, once the frame's signature is taken
};

struct SceneView {
  std::vector<Camera*> cameras;  // by increasing depth
  std::vector<RenderItem> items;
  std::vector<ParticleBurst*> bursts;
  std::vector<Trail*> trails;
  Light* light = nullptr;

  static SceneView gather(const World& world);
};

}  // namespace tp
