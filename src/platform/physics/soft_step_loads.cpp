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
  // The patches each body lies on, by body.
  auto upperOf = [this](const Patch& p) {
    const btScalar along = contacts_[p.first].normal.dir.dot(up_);  // from b towards a
    const int upper = along > kLyingCosine ? p.a : along < -kLyingCosine ? p.b : -1;
    return upper >= 0 && bodies_[static_cast<std::size_t>(upper)].rigid ? upper : -1;
  };
  supportStart_.assign(n + 1, 0);
  for (const Patch& p : patches_)
    if (const int upper = upperOf(p); upper >= 0) ++supportStart_[static_cast<std::size_t>(upper) + 1];
  for (std::size_t i = 0; i < n; ++i) supportStart_[i + 1] += supportStart_[i];
  supports_.resize(static_cast<std::size_t>(supportStart_[n]));
  {
    std::vector<int>& next = fromTop_;  // borrowed as the fill cursor
    next.assign(supportStart_.begin(), supportStart_.end() - 1);
    for (std::size_t k = 0; k < patches_.size(); ++k)
      if (const int upper = upperOf(patches_[k]); upper >= 0)
        supports_[static_cast<std::size_t>(next[static_cast<std::size_t>(upper)]++)] = static_cast<int>(k);
  }

  fromTop_.clear();
  for (std::size_t i = 0; i < n; ++i)
    if (bodies_[i].rigid) fromTop_.push_back(static_cast<int>(i));
  auto height = [this](int i) {
    return bodies_[static_cast<std::size_t>(i)].rigid->getCenterOfMassPosition().dot(up_);
  };
  std::sort(fromTop_.begin(), fromTop_.end(), [&](int x, int y) { return height(x) > height(y); });
  load_.assign(n, 0);
  loadMoment_.assign(n, btVector3(0, 0, 0));

  for (const int i : fromTop_) {
    const auto bi = static_cast<std::size_t>(i);
    const Body& body = bodies_[bi];
    const btScalar load = load_[bi] + body.weight;
    const auto first = static_cast<std::size_t>(supportStart_[bi]), last = static_cast<std::size_t>(supportStart_[bi + 1]);
    if (load <= 0 || first == last) continue;
    const btVector3 centre = (loadMoment_[bi] + body.rigid->getCenterOfMassPosition() * body.weight) / load;

    // The points it rests on, seen from above, about their middle. A manifold may keep
    // a point from before a turn whose normal no longer faces up; it bears no weight.
    btScalar mx = 0, my = 0, count = 0;
    auto forEachPoint = [&](auto&& f) {
      for (std::size_t s = first; s < last; ++s) {
        const Patch& p = patches_[static_cast<std::size_t>(supports_[s])];
        const btScalar into = i == p.a ? 1 : -1;  // the normal points from b into a
        for (std::size_t k = p.first; k < p.first + p.count; ++k)
          if (contacts_[k].normal.dir.dot(up_) * into > kLyingCosine) f(p, contacts_[k]);
      }
    };
    forEachPoint([&](const Patch&, const Contact& c) {
      const btVector3 at = c.point->getPositionWorldOnB();
      mx += at.dot(across1_);
      my += at.dot(across2_);
      count += 1;
    });
    if (count == 0) continue;
    mx /= count;
    my /= count;
    btScalar xx = 0, xy = 0, yy = 0;
    forEachPoint([&](const Patch&, const Contact& c) {
      const btVector3 at = c.point->getPositionWorldOnB();
      const btScalar dx = at.dot(across1_) - mx, dy = at.dot(across2_) - my;
      xx += dx * dx;
      xy += dx * dy;
      yy += dy * dy;
    });
    // Each point's share grows linearly across the points, so that the shares' moment
    // is the load's about its centre.
    btScalar gx, gy;
    solveSpread(xx, xy, yy, load * (centre.dot(across1_) - mx), load * (centre.dot(across2_) - my), gx, gy);
    const btScalar even = load / count;
    btScalar total = 0;
    forEachPoint([&](const Patch&, Contact& c) {
      const btVector3 at = c.point->getPositionWorldOnB();
      c.held = std::max(even + gx * (at.dot(across1_) - mx) + gy * (at.dot(across2_) - my), btScalar(0));
      total += c.held;
    });
    // A load outside what the body rests on has no balance: it tips, and the springs
    // find the forces; here the shares only keep their sum.
    const btScalar scale = total > 0 ? load / total : 0;
    forEachPoint([&](const Patch& p, Contact& c) {
      const btScalar share = c.held * scale;
      const int lower = i == p.a ? p.b : p.a;
      if (bodies_[static_cast<std::size_t>(lower)].rigid) {
        load_[static_cast<std::size_t>(lower)] += share;
        loadMoment_[static_cast<std::size_t>(lower)] += c.point->getPositionWorldOnB() * share;
      }
      c.held = share / std::abs(c.normal.dir.dot(up_)) * h;
    });
  }
}

}  // namespace tp::physics_detail
