#pragma once
// Puts meshes together from vertices, triangles and placed primitive pieces. Triangles
// are turned to face the side their vertex normals point to, so pieces can be written
// without minding the winding that the renderer culls by.
#include <cstdint>

#include "platform/render/mesh.h"

namespace tp {

class MeshBuilder {
 public:
  // Later triangles go into a new sub-mesh (the first one starts by itself).
  void beginSubMesh();
  std::uint32_t addVertex(Vec3 position, Vec3 normal, Vec2 uv);
  void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // a, b, c, d in order around the quad.
  void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

  // Pieces placed by `transform`: a unit sphere (radius 1), a cone with base radius 1
  // at y = 0 and apex at y = 1, a cylinder of radius 1 from y = 0 to y = 1.
  void addSphere(const Mat4& transform, int slices = 24, int stacks = 14);
  void addCone(const Mat4& transform, int slices = 20);
  void addCylinder(const Mat4& transform, int slices = 20, bool caps = true);

  MeshPtr build();

 private:
  Vec3 transformNormal(const Mat4& transform, Vec3 n) const;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
};

}  // namespace tp
