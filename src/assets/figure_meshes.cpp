/*
 * Builds two figures in code by placing scaled, turned spheres, cylinders and cones into a
 * MeshBuilder. Each beginSubMesh call opens the material slot that the shapes after it fall into,
 * so the order of these groups must keep matching the materials given to the mesh.
 */
#include <cmath>

#include "assets/figure_meshes.h"

#include "platform/render/mesh_builder.h"

namespace figures {
using namespace tp;
namespace {

// The scale applies along the shape's own axes before the turn, so a flattened shape keeps its
// proportions when tilted.
Mat4 place(Vec3 at, Vec3 radii, Quat turn = Quat::identity()) { return Mat4::trs(at, turn, radii); }

}  // namespace

MeshPtr flower(int petals) {
  MeshBuilder b;
  const float headY = 0.62f;
  b.beginSubMesh();  // centre
  b.addSphere(place({0, headY + 0.05f, 0}, {0.13f, 0.08f, 0.13f}), 18, 10);

  b.beginSubMesh();  // petals: flattened drops around the centre, tipped up into a cup
  for (int i = 0; i < petals; ++i) {
    float heading = 360.0f * i / petals;
    // One turn both orients the petal and swings its offset, so its long z axis points away from
    // the centre; the 18 degree tip lifts it by about 0.06.
    Quat turn = Quat::euler(-18, heading, 0);
    Vec3 out = turn * Vec3{0, 0, 0.2f};
    b.addSphere(place({out.x, headY + 0.02f + out.y, out.z}, {0.12f, 0.04f, 0.2f}, turn), 16, 8);
  }

  b.beginSubMesh();  // stem and leaves
  b.addCylinder(place({0, 0, 0}, {0.03f, headY, 0.03f}), 10, false);
  b.addSphere(place({0.12f, 0.22f, 0}, {0.14f, 0.025f, 0.06f}, Quat::euler(0, 0, 25)), 12, 6);
  b.addSphere(place({-0.1f, 0.34f, 0.02f}, {0.12f, 0.025f, 0.05f}, Quat::euler(0, 20, -25)), 12, 6);
  return b.build();
}

MeshPtr character() {
  MeshBuilder b;
  const Vec3 head{0, 0.8f, 0.26f};
  b.beginSubMesh();  // body, head, snout, legs and ears
  b.addSphere(place({0, 0.44f, -0.02f}, {0.33f, 0.3f, 0.4f}), 28, 16);
  b.addSphere(place(head, {0.28f, 0.27f, 0.27f}), 28, 16);
  b.addSphere(place(head + Vec3{0, -0.08f, 0.2f}, {0.17f, 0.13f, 0.12f}), 20, 12);
  for (float x : {-0.17f, 0.17f})
    for (float z : {-0.22f, 0.2f}) b.addCylinder(place({x, 0.04f, z}, {0.085f, 0.26f, 0.085f}), 14);
  for (float x : {-0.15f, 0.15f}) {
    // Opposite signs mirror the ears, each leaning outwards.
    Quat tilt = Quat::euler(-10, 0, x > 0 ? -28.0f : 28.0f);
    b.addCone(place(head + Vec3{x, 0.2f, -0.06f}, {0.07f, 0.17f, 0.05f}, tilt), 14);
  }

  b.beginSubMesh();  // eyes
  for (float x : {-0.11f, 0.11f}) b.addSphere(place(head + Vec3{x, 0.04f, 0.22f}, {0.05f, 0.06f, 0.04f}), 14, 10);

  b.beginSubMesh();  // horn, mane and tail
  b.addCone(place(head + Vec3{0, 0.22f, 0.1f}, {0.055f, 0.26f, 0.055f}, Quat::euler(28, 0, 0)), 16);
  for (int i = 0; i < 4; ++i) {
    // Dividing by 3.0f gives 0, 1/3, 2/3, 1; integer division would pile the first three tufts
    // together.
    float t = i / 3.0f;
    b.addSphere(place(head + Vec3{0, 0.18f - 0.2f * t, -0.2f - 0.1f * t}, {0.07f, 0.1f, 0.09f}), 14, 8);
  }
  b.addSphere(place({0, 0.56f, -0.44f}, {0.08f, 0.16f, 0.08f}, Quat::euler(-35, 0, 0)), 14, 8);

  b.beginSubMesh();  // shine in the eyes
  // Both highlights shift the same way in x, not mirrored, as if lit from one side.
  for (float x : {-0.11f, 0.11f}) b.addSphere(place(head + Vec3{x + 0.018f, 0.07f, 0.255f}, {0.017f, 0.017f, 0.012f}), 8, 6);
  return b.build();
}

}  // namespace figures
