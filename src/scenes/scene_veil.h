#pragma once
// The dimming veil laid over a scene behind a panel that covers it: one shadow tint, in
// strengths that say how much of the scene stays readable through it.
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace scene_veil {

// Behind a panel over a game in play (the skins, the pause, a code or share panel):
// the level stays readable.
inline constexpr float kOverGame = 0.45f;
// Behind the app's own panels (the character shop, the rating prompt): a shade darker,
// as they take the player away from the game.
inline constexpr float kOverApp = 0.5f;

// The veil's tint at a strength (its alpha).
constexpr tp::Color tint(float alpha) { return {0.2f, 0.17f, 0.3f, alpha}; }

// A square-cornered veil over the whole of `parent`, into the safe-area insets, as a
// child of it; the panel's contents go on it.
tp::SceneObject& veil(tp::SceneObject& parent, std::string name, float alpha);

}  // namespace scene_veil
