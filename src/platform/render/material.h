#pragma once
// How a surface looks: a colour (with alpha), an optional main texture with tiling,
// lit or unlit, opaque or alpha-blended. Renderers share materials; a renderer's
// material() makes a private copy so that recolouring one object leaves the rest.
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace tp {

class Material {
 public:
  Material() = default;
  explicit Material(Color c) : color(c) {}
  Material(Color c, TexturePtr texture) : color(c), mainTexture(std::move(texture)) {}

  std::string name;
  Color color = Color::white();
  TexturePtr mainTexture;           // multiplied with the colour; null: colour alone
  Vec2 textureScale{1, 1};          // tiling of the main texture
  Vec2 textureOffset{0, 0};
  Color emission = Color::black();  // added to the lit colour
  bool unlit = false;               // shows the colour as it is, without light or shadow
  bool transparent = false;         // alpha-blended even at full alpha (textures with holes)
  bool doubleSided = false;         // draws back faces too
  float specular = 1.0f;            // strength of the soft highlight, 0 to switch it off

  // Blended surfaces are drawn after the opaque ones, back to front, without writing depth.
  bool blended() const { return transparent || color.a < 0.999f; }
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(Color c) { return std::make_shared<Material>(c); }

}  // namespace tp
