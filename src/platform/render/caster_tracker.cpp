/*
 * Hashes what each visible shadow caster looks like to a depth map and counts for how many frames
 * in a row the hash has held. split sorts the casters by that count and folds the keys of the
 * still ones, in view order, into one key for the set.
 */
#include "platform/render/caster_tracker.h"

#include "platform/render/hash_mix.h"
#include "platform/render/mesh_renderer.h"

namespace tp {

std::uint64_t casterKey(const RenderItem& item) {
  const MeshRenderer& r = *item.renderer;
  HashMix h;
  h.add(item.model.m, sizeof item.model.m);
  std::uint64_t mesh[2] = {r.mesh->id(), r.mesh->version()};
  h.add(mesh, sizeof mesh);
  for (std::size_t s = 0; s < r.mesh->subMeshCount(); ++s) {
    const Material* m = r.materialFor(s);
    // Bit 0 marks a blended sub-mesh with alpha under a half, bit 1 a double-sided one; a missing
    // material gives 0.
    unsigned char flags = static_cast<unsigned char>((m && m->blended() && m->color.a < 0.5f) | (m && m->doubleSided) << 1);
    h.add(&flags, 1);
  }
  return h.value();
}

void CasterTracker::split(const SceneView& view, bool reuse, CasterSplit& out) {
  ++frame_;
  out.still.clear();
  out.moving.clear();
  HashMix still;
  for (const RenderItem& item : view.items) {
    if (!item.visible || !item.renderer->castShadows) continue;
    const std::uint64_t key = casterKey(item);
    Track& t = tracks_[item.renderer];
    // The first sighting counts as 0, so a caster turns still on its 31st unchanged frame. The
    // count also runs while reuse is off.
    t.sameFor = t.seen != 0 && t.key == key ? t.sameFor + 1 : 0;
    t.key = key;
    t.seen = frame_;
    if (reuse && t.sameFor >= kStillFrames) {
      out.still.push_back(&item);
      still.add(&key, sizeof key);
    } else {
      out.moving.push_back(&item);
    }
  }
  // Renderers gone from view start afresh when they come back.
  for (auto it = tracks_.begin(); it != tracks_.end();) it = it->second.seen == frame_ ? std::next(it) : tracks_.erase(it);
  out.stillKey = still.value();
}

}  // namespace tp
