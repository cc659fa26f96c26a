#pragma once
// The scene's directional light: it shines along its object's forward (+z). The first
// active light lights the scene; without one a soft default light from above is used.
#include "platform/engine/world.h"

namespace tp {

class Light : public BehaviourOf<Light> {
 public:
  using RegistryKind = Light;  // the drawing finds it without a search
  Color color = Color::hex(0xfff6ec);
  float intensity = 1.0f;
  // Hemispheric ambient: surfaces facing up get the sky colour, facing down the ground's.
  Color ambientSky = Color::hex(0xc9d3ea);
  Color ambientGround = Color::hex(0xb6a9a4);
  float shadowStrength = 0.65f;  // 0: no shadows, 1: shadowed areas get ambient light only

  Vec3 direction() const { return object().forward(); }
};

}  // namespace tp
