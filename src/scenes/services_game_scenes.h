#pragma once
// The app services placed into the two game scenes, in one call each from the scene
// builders: the analytics handler and the reports of the scene, the rating panel, the
// card promoting the other game, and the character shop with its button and mascot.
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "scenes/services_analytics.h"
#include "scenes/services_shop.h"

class mapGenerator;
class interfaceController;

struct MazeServiceAnchors {
  mapGenerator* generator = nullptr;      // its completed, skins and main-menu panels
  tp::SceneObject* introBanner = nullptr;  // shown as a level starts
};

struct TowerServiceAnchors {
  interfaceController* ui = nullptr;  // its panels, and through it the game controller
  std::vector<std::string> designNames;  // for the unlock reports; index n when missing
  // The mascot's place beside the tower, on a post like the mode marks', and its heading.
  tp::Vec3 mascotAt{3.1f, -0.3f, -0.6f};
  float mascotHeading = 225;
  // The notices of the setup panel ("Not enough coins") cover this element, clear of the
  // controls; the middle of the screen when none.
  tp::SceneObject* noticeOver = nullptr;
};

struct PlacedServices {
  CharacterShop shop;
};

// Maze: "level_start" as the intro banner shows, "level_complete" as the completed
// panel shows, "skin_unlocked" for a bought ball skin, menus for the skins panel; the
// promo card (for the tower) and the shop button under the top bar; the rewarded video
// (the tower's clip); what a buy says ("Not enough points", "Also unlocked in Block
// Tower"); the rating asked for and "AdCount" counted at the completed panel.
PlacedServices placeMazeServices(tp::World& world, const MazeServiceAnchors& anchors);
// Tower: "gameplay_start", "gameplay_complete" and "gameplay_exit" as games start, end
// and are left for the setup panel, "design_unlocked" for a bought design, menus for
// options and tutorial; the promo card (for the maze) and the shop button on the setup
// panel, the mascot beside the tower; the rewarded video (the maze's clip); what a buy
// says; the rating asked for and "AdCount" counted at the finish panel.
PlacedServices placeTowerServices(tp::World& world, const TowerServiceAnchors& anchors);
