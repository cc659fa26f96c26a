#include <string>

#include "core/core.h"
#include "maze/controls.h"
#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/trail.h"

void controls::LoadPlayerSkin() {
  tp::SceneObject* b = ball();
  if (!b) return;
  const int s = tp::prefs().getInt("SKIN");
  if (s < 0 || s >= static_cast<int>(allSpecialSkins.size()) || !allSpecialSkins[static_cast<std::size_t>(s)]) {
    tp::log::warning("ball skin " + std::to_string(s) + " has no material; the ball keeps its look");
    return;
  }
  if (auto* look = b->getInChildren<tp::MeshRenderer>())
    look->setSharedMaterial(allSpecialSkins[static_cast<std::size_t>(s)]);
  // The trail is coloured by its start colour alone (it has no material of its own).
  if (auto* trail = b->getInChildren<tp::Trail>()) trail->startColor = Core::GetSkinColor(s);
}
