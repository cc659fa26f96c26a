/*
 * Builds the simple shapes, each through a MeshBuilder of its own. A box side starts as a flat
 * grid whose outer points are then pulled in onto the rounded edges, so two neighbouring sides
 * meet halfway round their common edge without sharing vertices. Corner order needs no care here,
 * because the builder turns triangles towards their normals.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/mesh_builder.h"
#include "platform/render/meshes.h"

namespace tp::meshes {
namespace {

// How a box side lies in space, with axes numbered 0 for x, 1 for y and 2 for z.
struct FaceAxes {
  int normalAxis;
  float sign;
  int uAxis, vAxis;
  float uSign, vSign;  // u runs right and v up as seen from outside the face
};

FaceAxes axesOf(BoxFace face) {
  switch (face) {
    case BoxFace::PosX: return {0, 1, 2, 1, 1, 1};
    // Looking at this side from -x with y up, right is towards -z, hence the u sign of -1 on axis
    // 2.
    case BoxFace::NegX: return {0, -1, 2, 1, -1, 1};
    case BoxFace::PosY: return {1, 1, 0, 2, 1, 1};
    case BoxFace::NegY: return {1, -1, 0, 2, 1, -1};
    case BoxFace::PosZ: return {2, 1, 0, 1, -1, 1};
    case BoxFace::NegZ: return {2, -1, 0, 1, 1, 1};
  }
  return {2, -1, 0, 1, 1, 1};
}

float& axis(Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Grid lines across one axis of a face: the flat middle plus the rounded ends, spaced
// by equal angles so that the bevel looks evenly round.
std::vector<float> gridLines(float half, float radius, int segments) {
  // A sharp edge needs nothing but the two borders.
  if (radius <= 0 || segments <= 0) return {-half, half};
  float inner = half - radius;
  std::vector<float> lines;
  // With half 0.5, radius 0.08 and one segment the lines are -0.5, -0.42, 0.42 and 0.5, as
  // tan(45°) is 1. A second segment adds lines at about ±0.453, from tan(22.5°).
  for (int i = segments; i >= 1; --i) lines.push_back(-inner - radius * std::tan(kPi / 4 * i / segments));
  lines.push_back(-inner);
  lines.push_back(inner);
  for (int i = 1; i <= segments; ++i) lines.push_back(inner + radius * std::tan(kPi / 4 * i / segments));
  return lines;
}

void addRoundedFace(MeshBuilder& b, BoxFace face, const RoundedBoxShape& s) {
  FaceAxes f = axesOf(face);
  Vec3 half = s.size * 0.5f;
  // The bevel is limited in displayed size to the smallest half side, so that the roundings of
  // opposite edges can't overlap.
  float minHalf = std::min({half.x * s.displayScale.x, half.y * s.displayScale.y, half.z * s.displayScale.z});
  float worldBevel = std::clamp(s.bevel, 0.0f, minHalf);
  // Dividing by the display scale cancels it later: a bevel of 0.08 under a scale of (2, 1, 1)
  // gets radius 0.04 along x and 0.08 along y and z. The lower limit avoids a division by zero.
  Vec3 radius{worldBevel / std::max(s.displayScale.x, 1e-6f), worldBevel / std::max(s.displayScale.y, 1e-6f),
              worldBevel / std::max(s.displayScale.z, 1e-6f)};
  bool rounded = worldBevel > 1e-6f;
  std::vector<float> us = gridLines(axis(half, f.uAxis), axis(radius, f.uAxis), s.segments);
  std::vector<float> vs = gridLines(axis(half, f.vAxis), axis(radius, f.vAxis), s.segments);
  auto base = static_cast<std::uint32_t>(0);
  bool first = true;
  for (float vv : vs)
    for (float uu : us) {
      Vec3 p;
      axis(p, f.normalAxis) = f.sign * axis(half, f.normalAxis);
      axis(p, f.uAxis) = uu * f.uSign;
      axis(p, f.vAxis) = vv * f.vSign;
      Vec3 position = p, normal;
      axis(normal, f.normalAxis) = f.sign;
      if (rounded) {
        // The nearest point of the box left after taking the radius off each side. In the flat
        // middle it lies straight below p, so p keeps its place.
        Vec3 inner{std::clamp(p.x, -(half.x - radius.x), half.x - radius.x),
                   std::clamp(p.y, -(half.y - radius.y), half.y - radius.y),
                   std::clamp(p.z, -(half.z - radius.z), half.z - radius.z)};
        // Measured in radii, the stretched rounding becomes a unit sphere. With half 0.5 and
        // radius 0.08, p = (0.5, 0.5, 0) gives d = (1, 1, 0) and a position of about (0.477,
        // 0.477, 0).
        Vec3 d{(p.x - inner.x) / radius.x, (p.y - inner.y) / radius.y, (p.z - inner.z) / radius.z};
        Vec3 unit = d.normalized();
        position = inner + scaleEach(unit, radius);
        // A stretched sphere's normal is divided by the radii, not multiplied. Taken through the
        // inverse transpose of the display scale it points along unit again.
        normal = Vec3{unit.x / radius.x, unit.y / radius.y, unit.z / radius.z}.normalized();
      }
      // Taken from the flat grid, so the texture spans the whole side with its share of the bevel,
      // from 0 at one border to 1 at the other.
      Vec2 uv{(uu / axis(half, f.uAxis)) * 0.5f + 0.5f, (vv / axis(half, f.vAxis)) * 0.5f + 0.5f};
      std::uint32_t index = b.addVertex(position, normal, uv);
      // Several sides may go into one builder, so the indices count from this side's first vertex.
      if (first) base = index;
      first = false;
    }
  auto row = static_cast<std::uint32_t>(us.size());
  for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
    for (std::uint32_t i = 0; i + 1 < row; ++i) {
      std::uint32_t a = base + j * row + i;
      b.addQuad(a, a + 1, a + row + 1, a + row);
    }
}

}  // namespace

MeshPtr roundedBox(const RoundedBoxShape& shape) {
  MeshBuilder b;
  for (BoxFace f : {BoxFace::PosX, BoxFace::NegX, BoxFace::PosY, BoxFace::NegY, BoxFace::PosZ, BoxFace::NegZ})
    addRoundedFace(b, f, shape);
  return b.build();
}

MeshPtr roundedBoxFace(BoxFace face, const RoundedBoxShape& shape) {
  MeshBuilder b;
  addRoundedFace(b, face, shape);
  return b.build();
}

MeshPtr sphere(float radius, int slices, int stacks) {
  MeshBuilder b;
  b.addSphere(Mat4::scale({radius, radius, radius}), slices, stacks);
  return b.build();
}

MeshPtr cylinder(float radius, float height, int slices) {
  MeshBuilder b;
  // The scale applies first: for height 2 the builder's 0 to 1 becomes 0 to 2, then moves down to
  // -1 to 1.
  b.addCylinder(Mat4::translation({0, -height * 0.5f, 0}) * Mat4::scale({radius, height, radius}), slices);
  return b.build();
}

MeshPtr plane(Vec2 size, int subdivisions) {
  MeshBuilder b;
  // Counts below 1 are raised to 1, which also keeps the divisions by n valid.
  int n = std::max(1, subdivisions);
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
      b.addVertex({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      auto a = static_cast<std::uint32_t>(j * (n + 1) + i);
      // Rows are n + 1 vertices long: for n = 2 the first square is 0, 1, 4, 3.
      b.addQuad(a, a + 1, a + n + 2, a + n + 1);
    }
  return b.build();
}

MeshPtr quad(Vec2 size) {
  MeshBuilder b;
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  std::uint32_t a = b.addVertex({-hx, -hy, 0}, {0, 0, -1}, {0, 0});
  std::uint32_t c = b.addVertex({hx, -hy, 0}, {0, 0, -1}, {1, 0});
  std::uint32_t d = b.addVertex({hx, hy, 0}, {0, 0, -1}, {1, 1});
  std::uint32_t e = b.addVertex({-hx, hy, 0}, {0, 0, -1}, {0, 1});
  // The corners must go around the edge, since addQuad() splits along the line from its first to
  // its third.
  b.addQuad(a, c, d, e);
  return b.build();
}

}  // namespace tp::meshes
