#pragma once
// Triangle meshes made in code: positions, normals and texture coordinates, indexed,
// split into sub-meshes that each take one material of a renderer. Shared between
// the renderers (and clones) that show it; the renderer uploads it to the GPU and
// again whenever its version changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/bounds.h"

namespace tp {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct SubMesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class Mesh {
 public:
  Mesh();
  // A copy is a mesh of its own (own id), so that editing it leaves the original's upload.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  // Ranges of `indices`; empty means one sub-mesh holding every triangle.
  std::vector<SubMesh> subMeshes;

  // Call after editing the arrays: recomputes the bounds and marks the mesh for upload.
  void changed();
  const Bounds& bounds() const { return bounds_; }
  std::size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
  SubMesh subMesh(std::size_t index) const;
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

 private:
  Bounds bounds_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace tp
