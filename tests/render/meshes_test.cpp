/*
 * One table of generated meshes is run through checks that hold for them all, and those marked
 * convex also through a check of their winding. The remaining tests cover how the six box sides
 * add up to a whole box, and how a copied mesh gets an identity and version of its own. A new
 * shape added to the table is picked up by both table tests.
 */
#include <gtest/gtest.h>

#include <functional>

#include "assets/figure_meshes.h"
#include "platform/render/meshes.h"

namespace {

using tp::Vec3;

struct Shape {
  const char* name;
  std::function<tp::MeshPtr()> make;
  std::size_t subMeshes;
  // Left at zero, it turns the size check off, as for the flower and the character.
  Vec3 size;  // of the bounds
  // Set only for closed shapes around the origin, since the winding test takes a triangle's centre
  // as its outward direction.
  bool convex;
};

std::vector<Shape> shapes() {
  tp::meshes::RoundedBoxShape slab;
  slab.size = {3, 0.5f, 1};
  // The expected size stays {3, 0.5, 1} in the table: displayScale must not stretch the vertices
  // themselves.
  slab.displayScale = {1, 2, 1};
  return {
      {"rounded box", [] { return tp::meshes::roundedBox(); }, 1, {1, 1, 1}, true},
      {"stretched rounded box", [slab] { return tp::meshes::roundedBox(slab); }, 1, {3, 0.5f, 1}, true},
      {"sharp box", [] { return tp::meshes::roundedBox({.bevel = 0}); }, 1, {1, 1, 1}, true},
      {"sphere", [] { return tp::meshes::sphere(); }, 1, {1, 1, 1}, true},
      {"cylinder", [] { return tp::meshes::cylinder(); }, 1, {1, 1, 1}, true},
      {"plane", [] { return tp::meshes::plane({2, 3}, 4); }, 1, {2, 0, 3}, false},
      {"quad", [] { return tp::meshes::quad(); }, 1, {1, 1, 0}, false},
      {"flower", [] { return figures::flower(); }, 3, {}, false},
      {"character", [] { return figures::character(); }, 4, {}, false},
  };
}

TEST(Meshes, WellFormed) {
  for (const Shape& s : shapes()) {
    SCOPED_TRACE(s.name);
    tp::MeshPtr m = s.make();
    ASSERT_FALSE(m->vertices.empty());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    EXPECT_EQ(m->subMeshCount(), s.subMeshes);
    // The index counts of the sub-meshes must add up to the whole index list, so that no triangles
    // are left out of the drawing.
    std::size_t covered = 0;
    for (std::size_t i = 0; i < m->subMeshCount(); ++i) {
      EXPECT_GT(m->subMesh(i).indexCount, 0u);
      covered += m->subMesh(i).indexCount;
    }
    EXPECT_EQ(covered, m->indices.size());
    // An index equal to the vertex count is already out of range, hence the strict comparison.
    for (std::uint32_t index : m->indices) ASSERT_LT(index, m->vertices.size());
    for (const tp::Vertex& v : m->vertices) {
      ASSERT_NEAR(v.normal.length(), 1.0f, 1e-3f);
      ASSERT_GE(v.uv.x, -1e-4f);
      ASSERT_LE(v.uv.x, 1 + 1e-4f);
      ASSERT_GE(v.uv.y, -1e-4f);
      ASSERT_LE(v.uv.y, 1 + 1e-4f);
    }
    if (s.size != Vec3{}) {
      Vec3 size = m->bounds().size();
      EXPECT_NEAR(size.x, s.size.x, 1e-3f);
      EXPECT_NEAR(size.y, s.size.y, 1e-3f);
      EXPECT_NEAR(size.z, s.size.z, 1e-3f);
    }
  }
}

// Front faces wind so that, seen from outside, their edge cross product points inwards
// (left-handed world); on a convex shape around the origin every triangle must agree.
TEST(Meshes, ConvexShapesFaceOutwards) {
  for (const Shape& s : shapes()) {
    if (!s.convex) continue;
    SCOPED_TRACE(s.name);
    tp::MeshPtr m = s.make();
    for (std::size_t t = 0; t < m->indices.size(); t += 3) {
      Vec3 a = m->vertices[m->indices[t]].position;
      Vec3 b = m->vertices[m->indices[t + 1]].position;
      Vec3 c = m->vertices[m->indices[t + 2]].position;
      Vec3 g = tp::cross(b - a, c - a);
      // The cross product's length is twice the triangle's area, so a collapsed triangle has no
      // usable direction and is passed over.
      if (g.length() < 1e-7f) continue;
      // On the side at x = 0.5, for instance, the centre has x = 0.5, so the cross product must
      // point towards negative x for the dot product to be negative.
      ASSERT_LT(tp::dot(g, (a + b + c) / 3.0f), 0.0f) << "triangle " << t / 3;
    }
  }
}

TEST(Meshes, BoxFacesMakeUpTheBox) {
  tp::MeshPtr whole = tp::meshes::roundedBox();
  // Summed over the six sides, these must equal the whole box's counts, so the sides neither share
  // vertices nor leave triangles out.
  std::size_t vertices = 0, indices = 0;
  using F = tp::meshes::BoxFace;
  for (F f : {F::PosX, F::NegX, F::PosY, F::NegY, F::PosZ, F::NegZ}) {
    tp::MeshPtr face = tp::meshes::roundedBoxFace(f);
    vertices += face->vertices.size();
    indices += face->indices.size();
    // Each side's mean normal points along its own axis.
    Vec3 mean;
    // Normals that lean outwards along a rounded edge are balanced by those on the opposite edge,
    // which leaves the mean close to the side's axis.
    for (const tp::Vertex& v : face->vertices) mean += v.normal;
    mean = mean.normalized();
    EXPECT_GT(std::max({std::fabs(mean.x), std::fabs(mean.y), std::fabs(mean.z)}), 0.95f);
  }
  EXPECT_EQ(vertices, whole->vertices.size());
  EXPECT_EQ(indices, whole->indices.size());
}

TEST(Meshes, CopiesAreUploadedSeparately) {
  tp::MeshPtr a = tp::meshes::quad();
  tp::Mesh b = *a;
  // The id tells meshes apart, so a copy that kept it would pass for the original.
  EXPECT_NE(b.id(), a->id());
  auto before = b.version();
  b.vertices[0].position.x = 5;
  // Editing vertices directly must be followed by changed(), which raises the version; the bounds
  // read below then take in the vertex moved to x = 5.
  b.changed();
  EXPECT_GT(b.version(), before);
  EXPECT_NEAR(b.bounds().max().x, 5, 1e-6f);
}

}  // namespace
