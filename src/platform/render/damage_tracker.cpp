/*
 * Compares a frame's visible items with records kept from the frame before and returns the screen
 * rectangle to draw again. update first digests what affects every pixel, then works out for each
 * item the rectangle it covers together with those it reaches through the depth maps. Items that
 * changed add their old and new rectangles to the damage. The records are brought up to date even
 * when the whole screen is the answer, because the next frame is compared with them.
 */
#include "platform/render/damage_tracker.h"

#include <array>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/frame_signature.h"
#include "platform/render/hash_mix.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/trail.h"

namespace tp {
namespace {

// Starts inside out, so the first grow sets both corners and a box nothing was added to reads as
// empty.
struct Box {
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  bool empty() const { return lo.x > hi.x; }
  void grow(Vec3 p, float r = 0) {
    lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r), std::min(lo.z, p.z - r)};
    hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r), std::max(hi.z, p.z + r)};
  }
};

float component(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The surfaces a depth map's lookups can carry a caster's change to: every point whose
// place in the map lies within the lookups' reach of the caster's footprint, and which
// lies among the receivers. In the map's (orthographic) coordinates that is a box, the
// footprint across and the map's depth range, cut down along the depth to where it
// meets the receivers' bounds.
// A map's coordinates back in the world: origin + x * ex + y * ey + t * et (the map's
// fit is affine), worked out once a frame.
struct MapAxes {
  Vec3 origin, ex, ey, et;
  explicit MapAxes(const Mat4& viewProj) {
    const Mat4 toWorld = viewProj.inverse();
    origin = toWorld.transformPoint({0, 0, 0});
    ex = toWorld.transformPoint({1, 0, 0}) - origin;
    ey = toWorld.transformPoint({0, 1, 0}) - origin;
    et = toWorld.transformPoint({0, 0, 1}) - origin;
  }
};

// Projects the caster's corners into the map, widens that footprint by the reach of the lookups,
// then narrows the depth range one world axis at a time to where the box can meet the receivers.
// The eight corners of what is left are projected to the screen. If nothing is left at some step,
// a default rectangle comes back.
ScreenRect mapReach(const MapReach& map, const MapAxes& axes, const Bounds& caster, const Box& receivers,
                    const Mat4& viewProj, int width, int height) {
  Vec3 a = caster.min(), b = caster.max();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick a low or high side per axis: i = 5 takes b.x, a.y and b.z.
    Vec3 p = map.viewProj.transformPoint({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z});
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  x0 = std::max(x0 - map.padNdc, -1.0f), y0 = std::max(y0 - map.padNdc, -1.0f);
  x1 = std::min(x1 + map.padNdc, 1.0f), y1 = std::min(y1 + map.padNdc, 1.0f);
  // After the cut to the map's -1 to 1 range, a footprint wholly outside it has its ends crossed.
  if (x0 > x1 || y0 > y1) return {};
  const auto& [origin, ex, ey, et] = axes;
  float t0 = -1, t1 = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = component(origin, axis), dx = component(ex, axis), dy = component(ey, axis),
                dt = component(et, axis);
    // lo and hi bound this world coordinate over the whole footprint at t = 0; going along the
    // depth shifts both by dt per unit of t.
    const float lo = o + std::min(x0 * dx, x1 * dx) + std::min(y0 * dy, y1 * dy);
    const float hi = o + std::max(x0 * dx, x1 * dx) + std::max(y0 * dy, y1 * dy);
    const float wantLo = component(receivers.lo, axis), wantHi = component(receivers.hi, axis);
    // The map's depth runs across this axis, so no t changes the overlap: either the box misses
    // the receivers altogether or the axis sets no limit. It also keeps the division below away
    // from zero.
    if (std::fabs(dt) < 1e-9f) {
      if (lo > wantHi || hi < wantLo) return {};
      continue;
    }
    // Overlap needs hi + t * dt >= wantLo and lo + t * dt <= wantHi. With lo 0, hi 1, dt 10 and
    // receivers from 3 to 7, t runs from 0.2 to 0.7. A negative dt turns the two ends round, hence
    // the swap.
    float from = (wantLo - hi) / dt, to = (wantHi - lo) / dt;
    if (from > to) std::swap(from, to);
    t0 = std::max(t0, from), t1 = std::min(t1, to);
  }
  if (t0 > t1) return {};
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const float x = i & 1 ? x1 : x0, y = i & 2 ? y1 : y0, t = i & 4 ? t1 : t0;
    corners[i] = origin + ex * x + ey * y + et * t;
  }
  return screenRectOf(corners, viewProj, width, height);
}

// Where the particles and the trails are drawn this frame.
ScreenRect effectsRect(const SceneView& view, const Mat4& viewProj, int width, int height) {
  Box box;
  for (const ParticleBurst* burst : view.bursts)
    for (const ParticleBurst::Particle& p : burst->particles()) box.grow(p.position, p.size);
  for (const Trail* trail : view.trails) {
    // A little over half the width: a trail 1 wide grows the box by 0.6 to each side.
    const float half = trail->width * 0.6f;
    for (const Trail::Point& p : trail->points()) box.grow(p.position, half);
    if (!trail->points().empty() || trail->emitting) box.grow(trail->object().position(), half);
  }
  return box.empty() ? ScreenRect{} : screenRectOf(box.lo, box.hi, viewProj, width, height);
}

std::uint64_t frameKey(const DamageInputs& frame) {
  HashMix h;
  h.add(&frame.surroundings, sizeof frame.surroundings);
  for (const Camera* c : frame.view.cameras) {
    const Mat4 vp = c->viewProjection();
    h.add(vp.m, sizeof vp.m);
    const int clear = static_cast<int>(c->clear);
    h.add(&clear, sizeof clear);
    h.add(&c->backgroundColor, sizeof c->backgroundColor);
    h.add(&c->backgroundTop, sizeof c->backgroundTop);
  }
  for (const MapReach* map : {&frame.shadow, &frame.occlusion}) {
    h.add(&map->drawn, sizeof map->drawn);
    // The fit of a map that wasn't drawn is left out, so a change in it doesn't force a whole
    // redraw.
    if (map->drawn) h.add(map->viewProj.m, sizeof map->viewProj.m);
    h.add(&map->padNdc, sizeof map->padNdc);
  }
  return h.value();
}

}  // namespace

std::optional<ScreenRect> DamageTracker::update(const DamageInputs& frame) {
  ++frame_;
  const std::uint64_t key = frameKey(frame);
  // The maps are fitted to the first camera; more than one is drawn whole.
  bool whole = !known_ || key != lastKey_ || frame.view.cameras.size() != 1;
  // Without a camera there is no picture to compare with, so the next frame that has one is drawn
  // whole.
  known_ = !frame.view.cameras.empty();
  lastKey_ = key;
  if (!known_) {
    records_.clear();
    return std::nullopt;
  }
  const Mat4 viewProj = frame.view.cameras.front()->viewProjection();
  const int w = frame.width, h = frame.height;

  // The bounds of all visible items have to be complete before the loop below, since each caster's
  // reach is cut down to them.
  Box receivers;
  for (const RenderItem& item : frame.view.items)
    if (item.visible) receivers.grow(item.bounds.min()), receivers.grow(item.bounds.max());

  std::optional<MapAxes> shadowAxes, occlusionAxes;
  if (frame.shadow.drawn) shadowAxes.emplace(frame.shadow.viewProj);
  if (frame.occlusion.drawn) occlusionAxes.emplace(frame.occlusion.viewProj);

  ScreenRect damage;
  for (const RenderItem& item : frame.view.items) {
    // Skipped without a fresh stamp, so an item that has just become hidden is swept out below
    // like one that is gone.
    if (!item.visible) continue;
    ScreenRect reach = screenRectOf(item.bounds.min(), item.bounds.max(), viewProj, w, h);
    if (item.renderer->castShadows) {
      if (frame.shadow.drawn)
        reach = reach.joined(mapReach(frame.shadow, *shadowAxes, item.bounds, receivers, viewProj, w, h));
      if (frame.occlusion.drawn)
        reach = reach.joined(mapReach(frame.occlusion, *occlusionAxes, item.bounds, receivers, viewProj, w, h));
    }
    const std::uint64_t look = lookOf(item);
    auto [at, added] = records_.try_emplace(item.renderer);
    Record& record = at->second;
    // A new renderer has no old pixels to repair. One that changed needs both places: where it
    // showed before and where it shows now.
    if (added) damage = damage.joined(reach);
    else if (record.look != look) damage = damage.joined(record.reach).joined(reach);
    // Written for unchanged items too: the stamp spares the record from the sweep, and the reach
    // can shift when the receivers do.
    record = {look, reach, frame_};
  }
  for (auto it = records_.begin(); it != records_.end();) {
    if (it->second.seen == frame_) {
      ++it;
      continue;
    }
    // Join the last rectangle before the erase, which destroys it; this is what wipes the picture
    // of a renderer that left.
    damage = damage.joined(it->second.reach);
    it = records_.erase(it);
  }
  const ScreenRect effects = effectsRect(frame.view, viewProj, w, h);
  // Effects have no look to compare, so their area is drawn again each frame, along with the last
  // frame's to wipe what was there.
  damage = damage.joined(effects).joined(lastEffects_);
  lastEffects_ = effects;

  // Tested last, once the records and lastEffects_ are current. On a screen of 1000 x 500 the
  // limit is 300,000 pixels.
  if (whole || static_cast<double>(damage.area()) > kMostOfTheScreen * w * h) return std::nullopt;
  return damage;
}

}  // namespace tp
