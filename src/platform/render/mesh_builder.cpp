/*
 * Collects vertices and indices and hands them over as a mesh in build(), which leaves the builder
 * empty for another. Pieces append to the same arrays, so each notes the vertex count at its start
 * and offsets its indices by it. A sub-mesh opened by beginSubMesh() gets its index count when the
 * next one begins or build() runs.
 */
#include "platform/render/mesh_builder.h"

#include <cmath>

namespace tp {

void MeshBuilder::beginSubMesh() {
  auto first = static_cast<std::uint32_t>(indices_.size());
  if (!subMeshes_.empty()) {
    SubMesh& last = subMeshes_.back();
    last.indexCount = first - last.firstIndex;
  }
  subMeshes_.push_back({first, 0});
}

std::uint32_t MeshBuilder::addVertex(Vec3 position, Vec3 normal, Vec2 uv) {
  vertices_.push_back({position, normal.normalized(), uv});
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const Vertex& va = vertices_[a];
  const Vertex& vb = vertices_[b];
  const Vertex& vc = vertices_[c];
  // In this left-handed world a front face, seen from outside, has its edge cross
  // product pointing inwards: against the normals.
  Vec3 geometric = cross(vb.position - va.position, vc.position - va.position);
  // For corners (0,0,0), (1,0,0), (1,1,0) with normals along -z the cross product is +z and the
  // dot product negative, so the order stays. A triangle without area gives 0 and also stays as it
  // is.
  if (dot(geometric, va.normal + vb.normal + vc.normal) > 0) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  addTriangle(a, b, c);
  addTriangle(a, c, d);
}

// The transform must be invertible. Its translation plays no part. A scale of (1, 2, 1) turns the
// direction (1, 1, 0) into (1, 0.5, 0) before normalizing.
Vec3 MeshBuilder::transformNormal(const Mat4& transform, Vec3 n) const {
  Mat4 inv = transform.inverse();
  // Normals go through the inverse transpose.
  return Vec3{inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
              inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
              inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z}
      .normalized();
}

void MeshBuilder::addSphere(const Mat4& transform, int slices, int stacks) {
  auto base = static_cast<std::uint32_t>(vertices_.size());
  for (int j = 0; j <= stacks; ++j) {
    float v = static_cast<float>(j) / stacks;
    float phi = v * kPi;  // from the bottom pole up
    // The first and last columns lie at the same place but need separate vertices, as u is 0 on
    // one and 1 on the other.
    for (int i = 0; i <= slices; ++i) {
      float u = static_cast<float>(i) / slices;
      float theta = u * 2 * kPi;
      // On a unit sphere the point is its own normal, so n serves as both. At the equator u = 0
      // lies at -z and u = 0.25 at -x.
      Vec3 n{-std::sin(phi) * std::sin(theta), -std::cos(phi), -std::sin(phi) * std::cos(theta)};
      addVertex(transform.transformPoint(n), transformNormal(transform, n), {u, v});
    }
  }
  for (int j = 0; j < stacks; ++j)
    for (int i = 0; i < slices; ++i) {
      std::uint32_t a = base + j * (slices + 1) + i;
      std::uint32_t b = a + slices + 1;
      // The rows at the poles shrink to a point, so one half of each square there has no area and
      // is left out. With 24 slices and 14 stacks that leaves 24 * 26 = 624 triangles.
      if (j > 0) addTriangle(a, a + 1, b + 1);
      if (j < stacks - 1) addTriangle(a, b + 1, b);
    }
}

void MeshBuilder::addCone(const Mat4& transform, int slices) {
  auto base = static_cast<std::uint32_t>(vertices_.size());
  // Radius and height are both 1, so the side rises at 45 degrees and its normal leans outwards
  // and upwards equally, by about 0.707 each.
  const float slope = 1.0f / std::sqrt(2.0f);
  for (int i = 0; i <= slices; ++i) {
    float u = static_cast<float>(i) / slices;
    float a = u * 2 * kPi;
    Vec3 rim{std::sin(a), 0, std::cos(a)};
    Vec3 n{rim.x * slope, slope, rim.z * slope};
    addVertex(transform.transformPoint(rim), transformNormal(transform, n), {u, 0});
    // The apex is repeated for each column, so that it can carry that column's normal and u.
    addVertex(transform.transformPoint({0, 1, 0}), transformNormal(transform, n), {u, 1});
  }
  for (int i = 0; i < slices; ++i) addTriangle(base + 2 * i, base + 2 * i + 2, base + 2 * i + 1);
  // The base has a rim of its own: sharing the side's vertices would share their normals and shade
  // the sharp edge as if it were round.
  std::uint32_t centre = addVertex(transform.transformPoint({0, 0, 0}), transformNormal(transform, {0, -1, 0}), {0.5f, 0.5f});
  auto ring = static_cast<std::uint32_t>(vertices_.size());
  for (int i = 0; i <= slices; ++i) {
    float a = static_cast<float>(i) / slices * 2 * kPi;
    addVertex(transform.transformPoint({std::sin(a), 0, std::cos(a)}), transformNormal(transform, {0, -1, 0}),
              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int i = 0; i < slices; ++i) addTriangle(centre, ring + i, ring + i + 1);
}

void MeshBuilder::addCylinder(const Mat4& transform, int slices, bool caps) {
  auto base = static_cast<std::uint32_t>(vertices_.size());
  for (int i = 0; i <= slices; ++i) {
    float u = static_cast<float>(i) / slices;
    float a = u * 2 * kPi;
    Vec3 n{std::sin(a), 0, std::cos(a)};
    addVertex(transform.transformPoint(n), transformNormal(transform, n), {u, 0});
    addVertex(transform.transformPoint({n.x, 1, n.z}), transformNormal(transform, n), {u, 1});
  }
  // Even offsets are the bottom ring and odd ones the top, so the first quad is 0, 2, 3, 1, going
  // around its edge.
  for (int i = 0; i < slices; ++i)
    addQuad(base + 2 * i, base + 2 * i + 2, base + 2 * i + 3, base + 2 * i + 1);
  if (!caps) return;
  for (float y : {0.0f, 1.0f}) {
    Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
    std::uint32_t centre = addVertex(transform.transformPoint({0, y, 0}), transformNormal(transform, n), {0.5f, 0.5f});
    auto ring = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i <= slices; ++i) {
      float a = static_cast<float>(i) / slices * 2 * kPi;
      addVertex(transform.transformPoint({std::sin(a), y, std::cos(a)}), transformNormal(transform, n),
                {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // Both caps list their corners in the same order; addTriangle() flips those whose normals ask
    // for it.
    for (int i = 0; i < slices; ++i) addTriangle(centre, ring + i, ring + i + 1);
  }
}

MeshPtr MeshBuilder::build() {
  if (!subMeshes_.empty()) {
    SubMesh& last = subMeshes_.back();
    last.indexCount = static_cast<std::uint32_t>(indices_.size()) - last.firstIndex;
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = std::move(vertices_);
  mesh->indices = std::move(indices_);
  mesh->subMeshes = std::move(subMeshes_);
  // Has to come after the vertices are moved in, as the bounds are computed from them.
  mesh->changed();
  // A moved-from vector has no promised contents, so clearing is what makes the builder reusable.
  vertices_.clear();
  indices_.clear();
  subMeshes_.clear();
  return mesh;
}

}  // namespace tp
