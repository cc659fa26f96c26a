#pragma once
// Meshes made in code. Sizes are one unit unless given; every mesh has normals and
// texture coordinates.
#include "platform/render/mesh.h"

namespace tp::meshes {

enum class BoxFace { PosX, NegX, PosY, NegY, PosZ, NegZ };

struct RoundedBoxShape {
  Vec3 size{1, 1, 1};
  float bevel = 0.08f;          // radius of the rounded edges; 0: sharp edges
  int segments = 1;             // steps across each half of a rounded edge (2 for close-ups)
  // The object scale the mesh will be shown at: the bevel is made so that it looks
  // round, not stretched, under that scale.
  Vec3 displayScale{1, 1, 1};
};

// A box with rounded edges and soft normals, centred on the origin.
MeshPtr roundedBox(const RoundedBoxShape& shape = {});
// One side of that box with its half of the rounded edges: the six make up the whole
// box, so each side can carry a material of its own.
MeshPtr roundedBoxFace(BoxFace face, const RoundedBoxShape& shape = {});
MeshPtr sphere(float radius = 0.5f, int slices = 32, int stacks = 18);
// Upright, centred on the origin, from y = -height/2 to height/2.
MeshPtr cylinder(float radius = 0.5f, float height = 1.0f, int slices = 28);
// In the x-z plane, facing up.
MeshPtr plane(Vec2 size = {1, 1}, int subdivisions = 1);
// In the x-y plane, facing -z (towards a camera that looks along +z).
MeshPtr quad(Vec2 size = {1, 1});

}  // namespace tp::meshes
