// The weight each contact carries while the stack is at rest, found once a tick from
// the top down: a body passes its own weight and what lies on it to the points it rests
// on, spread as a rigid body spreads it over equal springs (the least spread that
// balances the load about its centre), and each of those points passes its share on to
// the body under it. A tower laid exactly touching then starts where its springs hold
// it instead of sinking into them; what the estimate misses (friction, a body tipping,
// a blow) the springs take up as before.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/soft_step_solver.h"

namespace tp::physics_detail {
namespace {

// Contact normals within 60 degrees of up: one body lies on the other.
constexpr btScalar kLyingCosine = 0.5f;

// Solves S y = r for a symmetric 2 x 2 S = {{xx, xy}, {xy, yy}}, leaving out any
// direction in which S is (nearly) zero: points along a line, or a single point, say
// nothing about a turn across it.
void solveSpread(btScalar xx, btScalar xy, btScalar yy, btScalar rx, btScalar ry, btScalar& x, btScalar& y) {
  x = y = 0;
  const btScalar trace = xx + yy;
  if (trace <= 0) return;
  const btScalar angle = btScalar(0.5) * std::atan2(2 * xy, xx - yy);
  const btScalar c = std::cos(angle), s = std::sin(angle);
  for (const auto& [ex, ey] : {std::pair{c, s}, std::pair{-s, c}}) {
    const btScalar along = ex * ex * xx + 2 * ex * ey * xy + ey * ey * yy;
    if (along <= btScalar(1e-4) * trace) continue;
    const btScalar k = (ex * rx + ey * ry) / along;
    x += ex * k;
    y += ey * k;
  }
}

}  // namespace

void SoftStepSolver::estimateLoads(btScalar h) {
  if (up_.fuzzyZero()) return;
  const std::size_t n = bodies_.size();
  // The points each body rests on, by body, seen from above. A manifold may keep a point
  // from before a turn whose normal no longer faces up; it bears no weight.
  upperOf_.assign(contacts_.size(), -1);
  supportStart_.assign(n + 1, 0);
  for (const Patch& p : patches_)
    for (std::size_t k = p.first; k < p.first + p.count; ++k) {
      const btScalar along = contacts_[k].normal.dir.dot(up_);  // from b towards a
      const int upper = along > kLyingCosine ? p.a : along < -kLyingCosine ? p.b : -1;
      if (upper < 0 || !bodies_[static_cast<std::size_t>(upper)].rigid) continue;
      upperOf_[k] = upper;
      ++supportStart_[static_cast<std::size_t>(upper) + 1];
    }
  for (std::size_t i = 0; i < n; ++i) supportStart_[i + 1] += supportStart_[i];
  supports_.resize(static_cast<std::size_t>(supportStart_[n]));
  fromTop_.assign(supportStart_.begin(), supportStart_.end() - 1);  // borrowed as the fill cursor
  for (const Patch& p : patches_)
    for (std::size_t k = p.first; k < p.first + p.count; ++k) {
      const int upper = upperOf_[k];
      if (upper < 0) continue;
      const btVector3 at = contacts_[k].point->getPositionWorldOnB();
      supports_[static_cast<std::size_t>(fromTop_[static_cast<std::size_t>(upper)]++)] = {
          static_cast<int>(k), upper == p.a ? p.b : p.a, at.dot(across1_), at.dot(across2_)};
    }

  fromTop_.clear();
  height_.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    if (bodies_[i].rigid) {
      fromTop_.push_back(static_cast<int>(i));
      height_[i] = bodies_[i].rigid->getCenterOfMassPosition().dot(up_);
    }
  std::sort(fromTop_.begin(), fromTop_.end(), [this](int x, int y) {
    return height_[static_cast<std::size_t>(x)] > height_[static_cast<std::size_t>(y)];
  });
  load_.assign(n, 0);
  loadMoment_.assign(n, btVector3(0, 0, 0));

  for (const int i : fromTop_) {
    const auto bi = static_cast<std::size_t>(i);
    const Body& body = bodies_[bi];
    const btScalar load = load_[bi] + body.weight;
    const auto first = supports_.begin() + supportStart_[bi], last = supports_.begin() + supportStart_[bi + 1];
    if (load <= 0 || first == last) continue;
    const btVector3 centre = (loadMoment_[bi] + body.rigid->getCenterOfMassPosition() * body.weight) / load;

    // About the points' middle.
    const auto count = static_cast<btScalar>(last - first);
    btScalar mx = 0, my = 0;
    for (auto s = first; s != last; ++s) {
      mx += s->x;
      my += s->y;
    }
    mx /= count;
    my /= count;
    btScalar xx = 0, xy = 0, yy = 0;
    for (auto s = first; s != last; ++s) {
      const btScalar dx = s->x - mx, dy = s->y - my;
      xx += dx * dx;
      xy += dx * dy;
      yy += dy * dy;
    }
    // Each point's share grows linearly across the points, so that the shares' moment
    // is the load's about its centre.
    btScalar gx, gy;
    solveSpread(xx, xy, yy, load * (centre.dot(across1_) - mx), load * (centre.dot(across2_) - my), gx, gy);
    const btScalar even = load / count;
    btScalar total = 0;
    for (auto s = first; s != last; ++s) {
      Contact& c = contacts_[static_cast<std::size_t>(s->contact)];
      c.held = std::max(even + gx * (s->x - mx) + gy * (s->y - my), btScalar(0));
      total += c.held;
    }
    // A load outside what the body rests on has no balance: it tips, and the springs
    // find the forces; here the shares only keep their sum.
    const btScalar scale = total > 0 ? load / total : 0;
    for (auto s = first; s != last; ++s) {
      Contact& c = contacts_[static_cast<std::size_t>(s->contact)];
      const btScalar share = c.held * scale;
      const auto lower = static_cast<std::size_t>(s->lower);
      if (bodies_[lower].rigid) {
        load_[lower] += share;
        loadMoment_[lower] += c.point->getPositionWorldOnB() * share;
      }
      c.held = share / std::abs(c.normal.dir.dot(up_)) * h;
    }
  }
}

}  // namespace tp::physics_detail
