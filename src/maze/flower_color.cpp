/*
 * Chooses the colour once, at creation; an empty list or a missing renderer leaves the flower as
 * it is.
 */
#include "maze/flower_color.h"

#include "platform/engine/random.h"
#include "platform/render/mesh_renderer.h"

void FlowerColor::created() {
  if (colors.empty()) return;
  auto* look = object().getInChildren<tp::MeshRenderer>();
  if (!look) return;
  // The upper end is exclusive: three colours give 0, 1 or 2.
  const int pick = tp::Random::range(0, static_cast<int>(colors.size()));
  look->material(1).color = colors[static_cast<std::size_t>(pick)];
}
