#pragma once
// The maze game's "Gameplay" scene: the camera over the grid, the templates the level
// is cloned from, the ball, the panels and their buttons, and, when asked, the bot that
// plays through the levels with real swipes.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/world.h"

// One completed level as the bot played it.
struct MazeLevelRecord {
  int level = 0;
  int sizeX = 0;
  int sizeZ = 0;
  int pathCells = 0;
  int swipes = 0;
  int award = 0;
  int points = 0;  // "POINTS" after the award
};

// What outlives the scene reloads of one run (each level reloads the scene).
struct MazeRun {
  std::vector<MazeLevelRecord> levels;
  bool watchShown = false;  // the first level was generated in watch mode
};

struct MazeSceneOptions {
  bool autoplay = false;  // the bot plays
  int autoplayLevels = 0;  // the bot quits the app after this many levels; 0: it never stops
  bool watchFirstLevel = false;  // the first level's walk is shown step by step
  std::function<void()> backToChoice;  // the pause panel's way back to the choice of games
  // Copies of the options share it, so the builder's copy and the caller's see the same run.
  std::shared_ptr<MazeRun> run = std::make_shared<MazeRun>();
};

void buildMazeScene(tp::World& world, const MazeSceneOptions& options);
