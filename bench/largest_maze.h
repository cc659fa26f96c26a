#pragma once
// The maze scene headless at level 60 and beyond (the largest grid, 16 x 15), its first
// level generated: for timing the generator and the planner on the grids players meet.
#include "headless_app.h"
#include "maze/map_generator.h"
#include "scenes/maze_scene.h"

namespace bench_app {

inline mapGenerator& largestMaze(HeadlessApp& app) {
  tp::prefs().setInt("LVL", 60);
  app.world.loadSceneNow(kGameplayScene);
  app.world.frame();
  return *mapGenerator::instance;
}

}  // namespace bench_app
