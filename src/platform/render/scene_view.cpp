/*
 * Collects the world's enabled components into one frame's view, then tests each item's world
 * bounds against the frustums of the gathered cameras. The view keeps raw pointers, so it must not
 * outlive those components.
 */
#include "platform/render/scene_view.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/trail.h"

namespace tp {

SceneView SceneView::gather(const World& world) {
  SceneView view;
  world.forEachEnabled<MeshRenderer>([&view](MeshRenderer& r) {
    // Without a mesh there is no item, so the loop at the end can't reach this renderer and its
    // flag must be cleared here.
    if (!r.mesh) {
      r.visible_ = false;
      return;
    }
    Mat4 model = r.object().localToWorld();
    view.items.push_back({&r, model, r.mesh->bounds().transformed(model), false});
  });
  world.forEachEnabled<Camera>([&view](Camera& c) { view.cameras.push_back(&c); });
  world.forEachEnabled<ParticleBurst>([&view](ParticleBurst& p) { view.bursts.push_back(&p); });
  world.forEachEnabled<Trail>([&view](Trail& t) { view.trails.push_back(&t); });
  world.forEachEnabled<Light>([&view](Light& l) {
    // The first light visited wins.
    if (!view.light) view.light = &l;
  });
  // Stable, so cameras of equal depth keep the order they were visited in.
  std::stable_sort(view.cameras.begin(), view.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  std::vector<Frustum> volumes;
  for (const Camera* c : view.cameras) volumes.push_back(c->frustum());
  for (RenderItem& item : view.items) {
    // With no camera this is false for every item.
    item.visible = std::any_of(volumes.begin(), volumes.end(),
                               [&](const Frustum& f) { return f.intersects(item.bounds); });
    item.renderer->visible_ = item.visible;
  }
  return view;
}

}  // namespace tp
