#pragma once
// The tower's user interface: the background gradient canvas and the canvas of the
// five panels with the interfaceController, the height slider and the warning.
#include <functional>
#include <vector>

#include "platform/engine/world.h"
#include "platform/ui/ui_image.h"
#include "scenes/tower_scene_designs.h"

class interfaceController;
class heightController;
class turnController;

struct TowerPanels {
  interfaceController* ui = nullptr;
  heightController* slider = nullptr;
  tp::SceneObject* unstableAdvice = nullptr;
  tp::SceneObject* stabilityInfo = nullptr;  // the debug overlay's stability read-out
  turnController* banner = nullptr;
  tp::SceneObject* gameBar = nullptr;  // the bar over the game: floors, player, coins, pause
  tp::SceneObject* startButton = nullptr;
  tp::SceneObject* setupTitle = nullptr;  // the setup card's title, pressed by no one
  tp::SceneObject* tutorialButton = nullptr;
  tp::UiImage* boomButton = nullptr;
  tp::UiImage* classicButton = nullptr;
};

// Made before the game controller, so that each finds the other when created.
// `backToChoice`, when set, is the setup panel's way back to the choice of games.
TowerPanels buildTowerPanels(tp::World& world, const std::vector<TowerDesign>& designs,
                             const std::function<void()>& backToChoice = {});
void buildTowerBackground(tp::World& world);
