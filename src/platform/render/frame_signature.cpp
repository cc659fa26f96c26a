/*
 * Hashes the values a frame is drawn from into two 64-bit words, one for the scene and one for the
 * overlay. frameSignature walks the view in a fixed order and feeds a Digest, whose result depends
 * on that order; lookOf and digestOf each run a Digest of their own and return a word to fold in.
 * On the way it writes the looks of the visible items back into the view, so it must run before
 * code that reads them.
 */
#include "platform/render/frame_signature.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/trail.h"

namespace tp {
namespace {

// Mixes values in one 64-bit word at a time (fields one by one: padding never counts).
class Digest {
 public:
  // The multiplication carries changes only towards the high bits, so the shift brings them back
  // down for the next word. Both steps can be undone, so from equal states two different words
  // never give the same state.
  Digest& add(std::uint64_t v) {
    h_ = (h_ ^ v) * 0x9e3779b97f4a7c15ull;
    h_ ^= h_ >> 29;
    return *this;
  }
  // Takes the exact bits, so 0.0f and -0.0f count as different although they compare equal; that
  // costs at most a needless redraw.
  Digest& add(float v) { return add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
  Digest& add(bool v) { return add(static_cast<std::uint64_t>(v)); }
  Digest& add(int v) { return add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
  Digest& add(Color c) { return add(c.r).add(c.g).add(c.b).add(c.a); }
  Digest& add(Vec2 v) { return add(v.x).add(v.y); }
  Digest& add(Vec3 v) { return add(v.x).add(v.y).add(v.z); }
  Digest& add(Vec4 v) { return add(v.x).add(v.y).add(v.z).add(v.w); }
  Digest& add(const Rect& r) { return add(r.x).add(r.y).add(r.w).add(r.h); }
  Digest& add(const Mat4& m) {
    for (float f : m.m) add(f);
    return *this;
  }
  // The length goes in first, so that leading zero bytes in a packed word still count: "abc" adds
  // 3, then 0x616263.
  Digest& add(std::string_view s) {
    add(static_cast<std::uint64_t>(s.size()));
    for (std::size_t i = 0; i < s.size(); i += 8) {
      std::uint64_t word = 0;
      for (std::size_t k = i; k < std::min(s.size(), i + 8); ++k)
        word = (word << 8) | static_cast<unsigned char>(s[k]);
      add(word);
    }
    return *this;
  }
  Digest& add(const TexturePtr& t) {
    return t ? add(t->version()).add(t->pointFilter).add(t->repeat) : add(std::uint64_t{0});
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// As the scene pass lays a ribbon: the points, then the head while emitting; one
// sample alone draws nothing (a trail on a ball at rest).
bool drawsRibbon(const Trail& t) {
  const auto& points = t.points();
  if (points.size() >= 2) return true;
  return t.emitting && points.size() == 1 && distance(points.back().position, t.object().position()) > 1e-4f;
}

// A missing material still adds a word, so each submesh slot leaves its mark.
void addMaterial(Digest& d, const Material* m) {
  if (!m) {
    d.add(std::uint64_t{0});
    return;
  }
  d.add(m->color).add(m->mainTexture).add(m->textureScale).add(m->textureOffset).add(m->emission);
  d.add(m->unlit).add(m->transparent).add(m->doubleSided).add(m->specular);
}

void addOverlay(Digest& d, const Overlay& overlay) {
  d.add(static_cast<std::uint64_t>(overlay.items().size()));
  for (const Overlay::Item& item : overlay.items()) {
    if (item.isText) {
      const OverlayText& t = item.text;
      d.add(t.text).add(t.rect).add(t.size).add(t.color).add(static_cast<int>(t.halign));
      d.add(static_cast<int>(t.valign)).add(t.bold).add(t.wrap).add(t.outline).add(t.clip);
      continue;
    }
    const OverlayQuad& q = item.quad;
    d.add(q.rect).add(q.color).add(q.texture).add(q.uv).add(q.cornerRadius).add(q.gradientTop);
    d.add(q.rotationDeg).add(q.clip).add(q.softness);
  }
}

}  // namespace

// Reads the renderer and its mesh without a check, so the item must have both.
std::uint64_t lookOf(const RenderItem& item) {
  Digest d;
  const MeshRenderer& r = *item.renderer;
  d.add(item.model).add(r.mesh->id()).add(r.mesh->version()).add(r.castShadows).add(r.receiveShadows);
  for (std::size_t s = 0; s < r.mesh->subMeshCount(); ++s) addMaterial(d, r.materialFor(s));
  return d.value();
}

std::uint64_t digestOf(const Overlay& overlay) {
  Digest d;
  addOverlay(d, overlay);
  return d.value();
}

FrameSignature frameSignature(const FrameInputs& frame) {
  Digest d;
  d.add(frame.width).add(frame.height).add(frame.clearColor);
  for (const Camera* c : frame.view.cameras) {
    d.add(c->viewProjection()).add(static_cast<int>(c->clear)).add(c->backgroundColor).add(c->backgroundTop);
  }
  if (const Light* l = frame.view.light)
    d.add(l->direction()).add(l->color).add(l->intensity).add(l->ambientSky).add(l->ambientGround).add(l->shadowStrength);
  // Taken once a frame, here, for all that compare frames (the damage too).
  for (RenderItem& item : frame.view.items) {
    // A hidden item keeps whatever look it had before, so its look must not be taken as current.
    if (!item.visible) continue;
    item.look = lookOf(item);
    d.add(item.look);
  }
  bool moving = std::any_of(frame.view.bursts.begin(), frame.view.bursts.end(),
                            [](const ParticleBurst* b) { return b->isPlaying(); });
  for (const Trail* t : frame.view.trails) {
    if (!drawsRibbon(*t)) continue;
    moving = true;
    d.add(t->object().position()).add(t->startColor).add(t->width).add(t->emitting);
  }
  // Added only while something moves, since the running clock would otherwise give a still screen
  // a new digest every frame.
  if (moving) d.add(frame.gameTime);
  d.add(digestOf(frame.backdrop));
  return {d.value(), digestOf(frame.overlay)};
}

}  // namespace tp
