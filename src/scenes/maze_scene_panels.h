#pragma once
// The maze scene's interface: the top bar (the main menu panel, with the pause and
// skip buttons), the level intro, the level-completed panel, the skins panel, the pause
// panel and the first-run swipe hint.
#include <functional>

#include "platform/engine/world.h"

class mapGenerator;
class controls;
namespace tp {
class UiButton;
}

// The height, in reference units from the screen's bottom, kept for the offers below the
// maze (the hint, the shop, the other game's card): the maze's cards stand above it.
constexpr float kMazeBottomBarHeight = 360;

struct MazePanels {
  tp::SceneObject* introBanner = nullptr;
  tp::SceneObject* hintBubble = nullptr;
  tp::UiButton* nextButton = nullptr;
};

// Builds the interface and binds its buttons to the controllers' operations; sets the
// controllers' interface fields.
MazePanels buildMazePanels(tp::World& world, mapGenerator& mg, controls& input,
                           const std::function<void()>& backToChoice = {});
