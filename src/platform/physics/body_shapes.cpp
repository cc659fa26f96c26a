/*
 * Turns an object's volumes into Bullet shapes with the object's scale already worked into their
 * sizes and offsets. A single centred volume becomes a plain box or sphere; otherwise each volume
 * becomes a child of a compound. The result owns the shapes, and the compound only points at its
 * children, so both must be kept together.
 */
#include "platform/physics/body_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collision_volume.h"

namespace tp::physics_detail {
namespace {

// Lower limit for half extents and radii, so that a size or scale of zero still gives a solid
// shape.
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;

Vec3 absEach(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// What is not a box is cast to a sphere unchecked, so a new kind of volume needs its own branch
// here.
std::unique_ptr<btCollisionShape> shapeOf(const CollisionVolume& volume, Vec3 scale) {
  if (const auto* box = dynamic_cast<const BoxVolume*>(&volume)) {
    // Absolute values let a mirrored (negative) scale give the same box.
    Vec3 he = absEach(scaleEach(box->size(), scale)) * 0.5f;
    he = {std::max(he.x, kMinExtent), std::max(he.y, kMinExtent), std::max(he.z, kMinExtent)};
    auto shape = std::make_unique<btBoxShape>(toBt(he));
    // Bullet keeps the outer size; a margin above a quarter of the thinnest side would
    // round a thin box off.
    shape->setMargin(std::min(kBoxMargin, 0.25f * std::min({he.x, he.y, he.z})));
    return shape;
  }
  const auto& sphere = static_cast<const SphereVolume&>(volume);
  const Vec3 s = absEach(scale);
  // A sphere can't be stretched, so the largest factor wins: radius 0.5 at scale (1, -3, 2) gives
  // 1.5.
  const float r = std::fabs(sphere.radius()) * std::max({s.x, s.y, s.z});
  return std::make_unique<btSphereShape>(std::max(r, kMinExtent));
}

}  // namespace

BuiltShape buildShape(const std::vector<CollisionVolume*>& volumes, Vec3 scale) {
  BuiltShape built;
  // `volumes` must not be empty, as the first one is read here. A lone volume off the centre needs
  // a compound too, since a plain shape has no offset.
  built.compound = volumes.size() > 1 || volumes[0]->centre() != Vec3::zero();
  if (!built.compound) {
    built.shape = shapeOf(*volumes[0], scale);
    return built;
  }
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(volumes.size()));
  // Children are added in the order of `volumes`, so the child index Bullet reports in a contact
  // is also the volume's index.
  for (const CollisionVolume* v : volumes) {
    built.children.push_back(shapeOf(*v, scale));
    const btTransform at(btQuaternion::getIdentity(), toBt(scaleEach(v->centre(), scale)));
    compound->addChildShape(at, built.children.back().get());
  }
  built.shape = std::move(compound);
  return built;
}

}  // namespace tp::physics_detail
