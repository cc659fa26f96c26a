#pragma once
// The maze scene's looks, made in code: meshes, materials, the ball skins and sounds.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace maze_assets {

constexpr int kSkinCount = 15;

struct Looks {
  tp::MeshPtr wall, cell, floorTile, ball, marker, ground, butterfly, butterflyBodyMesh, hintRing, flower;
  tp::MeshPtr hintDot, hintHead;  // the next-move hint: a dot per crossed cell, a head where it stops
  tp::MaterialPtr wallMaterial, floorMaterial, groundMaterial, markerMaterial, hintMaterial, hintPathMaterial;
  tp::MaterialPtr flowerCentre, flowerStem;
  std::vector<tp::MaterialPtr> cellMaterials;     // bright colours, cycled over the grid
  std::vector<tp::MaterialPtr> butterflyWings;
  tp::MaterialPtr butterflyBody;
  std::vector<tp::MaterialPtr> ballSkins;         // one per skin
  std::vector<tp::Color> petalColors;
};

// Built once and shared by every scene load.
const Looks& looks();

struct Sounds {
  static constexpr int kBubbles = 8;  // the notes of a move, rising
  std::vector<tp::AudioClipPtr> bubbles;
  tp::AudioClipPtr completed, buy;
};
const Sounds& sounds();

}  // namespace maze_assets
