/*
 * Gives each mesh object an id from one atomic counter, and a version that rises with changed()
 * and assignment. The arrays are public, so an edit goes unnoticed until changed() is called.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>

namespace tp {
namespace {
std::atomic<std::uint64_t> g_nextMeshId{1};
}  // namespace

Mesh::Mesh() : id_(g_nextMeshId++) {}

Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices), indices(other.indices), subMeshes(other.subMeshes), bounds_(other.bounds_),
      id_(g_nextMeshId++) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  vertices = other.vertices;
  indices = other.indices;
  subMeshes = other.subMeshes;
  bounds_ = other.bounds_;
  // The id stays as it was: this is the same mesh with new contents, so a copy kept under that id
  // is renewed.
  ++version_;
  return *this;
}

void Mesh::changed() {
  ++version_;
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Vec3 lo = vertices[0].position, hi = lo;
  for (const Vertex& v : vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  bounds_ = Bounds::fromMinMax(lo, hi);
}

SubMesh Mesh::subMesh(std::size_t index) const {
  if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
  // An index past the end gives an empty range, not an error.
  return index < subMeshes.size() ? subMeshes[index] : SubMesh{};
}

}  // namespace tp
