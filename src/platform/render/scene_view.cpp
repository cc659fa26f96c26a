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
  for (const auto& object : world.objects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& b : object->behaviours()) {
      Behaviour* behaviour = b.get();
      if (auto* r = dynamic_cast<MeshRenderer*>(behaviour)) {
        if (!r->enabled() || !r->mesh) {
          r->visible_ = false;
          continue;
        }
        Mat4 model = object->localToWorld();
        view.items.push_back({r, model, r->mesh->bounds().transformed(model), false});
        continue;
      }
      if (!behaviour->enabled()) continue;
      if (auto* c = dynamic_cast<Camera*>(behaviour)) view.cameras.push_back(c);
      else if (auto* p = dynamic_cast<ParticleBurst*>(behaviour)) view.bursts.push_back(p);
      else if (auto* t = dynamic_cast<Trail*>(behaviour)) view.trails.push_back(t);
      else if (auto* l = dynamic_cast<Light*>(behaviour); l && !view.light) view.light = l;
    }
  }
  std::stable_sort(view.cameras.begin(), view.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  std::vector<Frustum> volumes;
  for (const Camera* c : view.cameras) volumes.push_back(c->frustum());
  for (RenderItem& item : view.items) {
    item.visible = std::any_of(volumes.begin(), volumes.end(),
                               [&](const Frustum& f) { return f.intersects(item.bounds); });
    item.renderer->visible_ = item.visible;
  }
  return view;
}

}  // namespace tp
