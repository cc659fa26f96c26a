#pragma once
// The figures of the games' scenes, made in code. Each holds several sub-meshes, one
// per material slot.
#include "platform/render/mesh.h"

namespace figures {

// A flower on the ground, about a unit tall, head facing up.
// Sub-meshes: 0 the centre, 1 the petals, 2 the stem and leaves.
tp::MeshPtr flower(int petals = 6);
// A small friendly mascot standing on y = 0, facing +z, about a unit tall.
// Sub-meshes: 0 the body (takes a skin texture), 1 the eyes, 2 the horn, mane and tail,
// 3 the shine in the eyes.
tp::MeshPtr character();

}  // namespace figures
