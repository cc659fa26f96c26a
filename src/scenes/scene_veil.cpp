/*
 * Lays a tinted backdrop panel over the parent, then zeroes its image's corner radius so the tint
 * reaches the corners.
 */
#include "scenes/scene_veil.h"

#include <utility>

#include "platform/ui/ui_builders.h"

tp::SceneObject& scene_veil::veil(tp::SceneObject& parent, std::string name, float alpha) {
  tp::SceneObject& panel = tp::ui::panel(parent, std::move(name), tp::UiRect::backdrop(), tint(alpha));
  panel.get<tp::UiImage>()->cornerRadius = 0;
  return panel;
}
