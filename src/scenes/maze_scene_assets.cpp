/*
 * Makes the maze's meshes, materials and sounds in code and keeps them for the whole run. Both
 * accessors build their set on the first call and then return the same objects, so a scene reload
 * costs nothing here. Because the materials are shared, a change made to one shows on everything
 * that uses it and lasts into the next level.
 */
#include "scenes/maze_scene_assets.h"

#include "assets/figure_meshes.h"
#include "assets/sounds.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/meshes.h"

namespace maze_assets {
namespace {

using tp::Color;

tp::MaterialPtr material(Color c, float specular = 0.6f) {
  auto m = tp::makeMaterial(c);
  m->specular = specular;
  return m;
}

// The ball skins: soft, bright colours whose trails (Core's table) match them.
std::vector<tp::MaterialPtr> ballSkins() {
  // The place in the list is the skin's number: the skins panel shows, sells and selects by the
  // same index. Reordering the colours would change what a number stands for.
  std::vector<tp::MaterialPtr> skins;
  const Color base[kSkinCount] = {
      Color::hex(0x5b8cff), Color::hex(0xff6b6b), Color::hex(0x3ccf6e), Color::hex(0xffd43b), Color::hex(0x9b72ff),
      Color::hex(0xff9ad5), Color::hex(0x74c0fc), Color::hex(0xf8f9fa), Color::hex(0xffc9a8), Color::hex(0xc0eb75),
      Color::hex(0xff922b), Color::hex(0xe9ecef), Color::hex(0xe03131), Color::hex(0xfd7e14), Color::hex(0xc2255c),
  };
  for (int n = 0; n < kSkinCount; ++n) {
    auto m = material(base[n], 1.0f);
    m->name = "Skin" + std::to_string(n);
    if (n == 7 || n == 11) m->emission = Color(0.08f, 0.08f, 0.1f);  // pearls keep a glow
    skins.push_back(m);
  }
  return skins;
}

// A flat arrow head lying on the floor, pointing along +z (the object's forward).
tp::MeshPtr hintHead() {
  // A cone of three sides gives the arrow's triangle. The scale acts before the turn about x, so
  // 0.5 becomes the length along z and 0.06 the height above the floor.
  tp::MeshBuilder b;
  b.addCone(tp::Mat4::trs({0, 0, -0.22f}, tp::Quat::euler(90, 0, 0), {0.3f, 0.5f, 0.06f}), 3);
  return b.build();
}

// Sizes are for cells one unit apart: walls of 0.96 leave a gap of 0.04 between neighbours, colour
// cells of 0.86 one of 0.14, and floor tiles of 1.0 meet without a gap.
Looks build() {
  Looks l;
  l.wall = tp::meshes::roundedBox({{0.96f, 0.7f, 0.96f}, 0.16f, 3});
  l.cell = tp::meshes::roundedBox({{0.86f, 0.1f, 0.86f}, 0.045f, 2});
  l.floorTile = tp::meshes::roundedBox({{1.0f, 0.08f, 1.0f}, 0.03f, 1});
  l.ball = tp::meshes::sphere(0.3f);
  l.marker = tp::meshes::roundedBox({{0.9f, 0.9f, 0.9f}, 0.1f, 1});
  l.ground = tp::meshes::plane({120, 120});
  l.butterfly = tp::meshes::sphere(0.5f, 20, 10);
  l.butterflyBodyMesh = tp::meshes::cylinder(0.5f, 1.0f, 10);
  l.hintRing = tp::meshes::cylinder(0.42f, 0.05f, 36);
  l.flower = figures::flower(6);
  l.hintDot = tp::meshes::sphere(0.11f, 16, 8);
  l.hintHead = hintHead();

  l.wallMaterial = material(Color::hex(0xb9b0f2), 0.5f);
  l.floorMaterial = material(Color::hex(0xfff4e6), 0.2f);
  l.groundMaterial = material(Color::hex(0xd9f2e6), 0.0f);
  l.markerMaterial = material(Color(1, 1, 1, 0.08f), 0.0f);
  l.hintMaterial = material(Color::hex(0xfff3b0), 0.0f);
  l.hintMaterial->emission = Color(0.45f, 0.4f, 0.15f);
  // Unlit, so the path keeps its dark colour whatever the sun and the shadows do.
  l.hintPathMaterial = tp::makeMaterial(Color::hex(0x3d3159));
  l.hintPathMaterial->unlit = true;
  l.flowerCentre = material(Color::hex(0xffd43b), 0.3f);
  l.flowerStem = material(Color::hex(0x51cf66), 0.2f);
  // The order shows in the maze, as neighbouring diagonals take neighbouring entries.
  for (unsigned rgb : {0xff6b6bu, 0xffa94du, 0xffd43bu, 0x69db7cu, 0x4dabf7u, 0x9775fau, 0xf783acu})
    l.cellMaterials.push_back(material(Color::hex(rgb), 0.7f));
  for (unsigned rgb : {0xff8fabu, 0x74c0fcu, 0xffd43bu, 0xb197fcu})
    l.butterflyWings.push_back(material(Color::hex(rgb), 0.4f));
  l.butterflyBody = material(Color::hex(0x495057), 0.2f);
  l.ballSkins = ballSkins();
  for (unsigned rgb : {0xff6b9du, 0xffa94du, 0xfcc419u, 0xcc5de8u, 0x4dabf7u, 0xff8787u, 0x63e6beu})
    l.petalColors.push_back(Color::hex(rgb));
  return l;
}

}  // namespace

const Looks& looks() {
  static const Looks l = build();
  return l;
}

const Sounds& sounds() {
  // The values follow the order of the members. The last two have the same type, so swapping them
  // would still compile and play the wrong sound.
  static const Sounds s{sounds::bubbles(Sounds::kBubbles), sounds::completionChime(), sounds::buy()};
  return s;
}

}  // namespace maze_assets
