#pragma once
// The fifteen characters of the shop: their names and the body textures made in code.
#include <string>
#include <vector>

#include "platform/render/texture.h"

inline constexpr int kCharacterCount = 15;

struct CharacterSkin {
  std::string name;
  tp::TexturePtr texture;
};

// Made once; the same textures for every scene of the run.
const std::vector<CharacterSkin>& characterSkins();
