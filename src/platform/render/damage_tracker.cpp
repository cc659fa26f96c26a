#include "platform/render/damage_tracker.h"

#include <array>
#include <cmath>
#include <vector>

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

// A box in a depth map's (orthographic) coordinates: across the map, and along its depth.
struct MapBox {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, t0 = 1e30f, t1 = -1e30f;
};

MapBox mapBoxOf(const Mat4& mapViewProj, const Bounds& bounds) {
  const Vec3 a = bounds.min(), b = bounds.max();
  MapBox box;
  for (int i = 0; i < 8; ++i) {
    const Vec3 p = mapViewProj.transformPoint({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z});
    box.x0 = std::min(box.x0, p.x), box.y0 = std::min(box.y0, p.y), box.t0 = std::min(box.t0, p.z);
    box.x1 = std::max(box.x1, p.x), box.y1 = std::max(box.y1, p.y), box.t1 = std::max(box.t1, p.z);
  }
  return box;
}

// One depth map as the frame sees it: its reach, its coordinates back in the world
// (origin + x * ex + y * ey + t * et: the fit is affine), and each visible renderer's box
// in it.
struct MapFrame {
  const MapReach& map;
  bool awayOnly;
  Vec3 origin, ex, ey, et;
  float padDepth;  // the lookups' reach across, as a distance along the depth
  struct Receiver {
    MapBox inMap;
    Vec3 lo, hi;  // in the world
  };
  std::vector<Receiver> receivers;

  MapFrame(const MapReach& reach, bool away, const SceneView& view) : map(reach), awayOnly(away) {
    const Mat4 toWorld = map.viewProj.inverse();
    origin = toWorld.transformPoint({0, 0, 0});
    ex = toWorld.transformPoint({1, 0, 0}) - origin;
    ey = toWorld.transformPoint({0, 1, 0}) - origin;
    et = toWorld.transformPoint({0, 0, 1}) - origin;
    padDepth = map.padNdc * std::max(ex.length(), ey.length()) / et.length();
    for (const RenderItem& item : view.items)
      if (item.visible) receivers.push_back({mapBoxOf(map.viewProj, item.bounds), item.bounds.min(), item.bounds.max()});
  }

  // The depths at which the column over [x0, x1] x [y0, y1] of the map runs through the
  // world box [lo, hi]: along each world axis the column's points lie within the box.
  void depthsThrough(float x0, float y0, float x1, float y1, Vec3 lo, Vec3 hi, float& t0, float& t1) const {
    t0 = -1, t1 = 1;
    for (int axis = 0; axis < 3; ++axis) {
      const auto at = [axis](Vec3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
      const float o = at(origin), dx = at(ex), dy = at(ey), dt = at(et);
      const float across0 = o + std::min(x0 * dx, x1 * dx) + std::min(y0 * dy, y1 * dy);
      const float across1 = o + std::max(x0 * dx, x1 * dx) + std::max(y0 * dy, y1 * dy);
      if (std::fabs(dt) < 1e-9f) {
        if (across0 > at(hi) || across1 < at(lo)) t0 = 1, t1 = -1;
        continue;
      }
      float from = (at(lo) - across1) / dt, to = (at(hi) - across0) / dt;
      if (from > to) std::swap(from, to);
      t0 = std::max(t0, from), t1 = std::min(t1, to);
    }
  }

  // The surfaces the map's lookups can carry a caster's change to: the points whose place
  // across the map lies within the lookups' reach of the caster's footprint, where that
  // column runs through a receiver's box (a lookup's offset off its surface added). A shadow falls only away from the
  // light, so only points deeper than the caster's nearest can change; the height map's
  // mipmaps average what lies around, so there a lower caster can change a higher point.
  ScreenRect reach(const Bounds& casterBounds, const Mat4& viewProj, int width, int height) const {
    const MapBox caster = mapBoxOf(map.viewProj, casterBounds);
    const float x0 = std::max(caster.x0 - map.padNdc, -1.0f), y0 = std::max(caster.y0 - map.padNdc, -1.0f);
    const float x1 = std::min(caster.x1 + map.padNdc, 1.0f), y1 = std::min(caster.y1 + map.padNdc, 1.0f);
    if (x0 > x1 || y0 > y1) return {};
    float t0 = 1e30f, t1 = -1e30f;
    for (const Receiver& r : receivers) {
      if (r.inMap.x0 > x1 || r.inMap.x1 < x0 || r.inMap.y0 > y1 || r.inMap.y1 < y0) continue;
      float from, to;
      depthsThrough(x0, y0, x1, y1, r.lo, r.hi, from, to);
      if (from <= to) t0 = std::min(t0, from), t1 = std::max(t1, to);
    }
    t0 = std::max(t0 - padDepth, -1.0f), t1 = std::min(t1 + padDepth, 1.0f);
    if (awayOnly) t0 = std::max(t0, caster.t0 - padDepth);
    if (t0 > t1) return {};
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
      const float x = i & 1 ? x1 : x0, y = i & 2 ? y1 : y0, t = i & 4 ? t1 : t0;
      corners[i] = origin + ex * x + ey * y + et * t;
    }
    return screenRectOf(corners, viewProj, width, height);
  }
};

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
  const bool whole = !known_ || key != lastKey_ || frame.view.cameras.size() != 1;
  known_ = !frame.view.cameras.empty();
  lastKey_ = key;
  if (!known_) {
    records_.clear();
    return std::nullopt;
  }
  const Mat4 viewProj = frame.view.cameras.front()->viewProjection();
  const int w = frame.width, h = frame.height;
  const auto most = static_cast<long long>(kMostOfTheScreen * w * h);

  // A renderer that changed changes the pixels it covered and its shadow and darkening
  // reached, before and after. Its place before is reached through this frame's
  // receivers: the pixels a change of shading alters lie on surfaces that stayed as they
  // were, and those of the others are in their own rectangles.
  std::optional<MapFrame> shadow, occlusion;
  auto reachOf = [&](const Bounds& bounds, bool castShadows) {
    ScreenRect reach = screenRectOf(bounds.min(), bounds.max(), viewProj, w, h);
    if (!castShadows) return reach;
    if (frame.shadow.drawn && !shadow) shadow.emplace(frame.shadow, true, frame.view);
    if (frame.occlusion.drawn && !occlusion) occlusion.emplace(frame.occlusion, false, frame.view);
    if (shadow) reach = reach.joined(shadow->reach(bounds, viewProj, w, h));
    if (occlusion) reach = reach.joined(occlusion->reach(bounds, viewProj, w, h));
    return reach;
  };
  // Once the frame is to be drawn whole, only the records are kept up.
  bool drawnWhole = whole;
  ScreenRect damage;
  auto damaged = [&](const Bounds& bounds, bool castShadows) {
    damage = damage.joined(reachOf(bounds, castShadows));
    drawnWhole = damage.area() > most;
  };
  for (const RenderItem& item : frame.view.items) {
    if (!item.visible) continue;
    const std::uint64_t look = item.look;
    const bool castShadows = item.renderer->castShadows;
    auto [at, added] = records_.try_emplace(item.renderer);
    Record& record = at->second;
    if (!drawnWhole && (added || record.look != look)) {
      if (!added) damaged(record.bounds, record.castShadows);
      if (!drawnWhole) damaged(item.bounds, castShadows);
    }
    record = {look, item.bounds, castShadows, frame_};
  }
  for (auto it = records_.begin(); it != records_.end();) {
    if (it->second.seen == frame_) {
      ++it;
      continue;
    }
    if (!drawnWhole) damaged(it->second.bounds, it->second.castShadows);
    it = records_.erase(it);
  }
  const ScreenRect effects = effectsRect(frame.view, viewProj, w, h);
  damage = damage.joined(effects).joined(lastEffects_);
  lastEffects_ = effects;

  if (drawnWhole || damage.area() > most) return std::nullopt;
  return damage;
}

}  // namespace tp
