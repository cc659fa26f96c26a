#pragma once
// A small maze scene for tests: the controller, the ball's input controller and plain
// templates carrying the tags the game looks for.
#include <memory>
#include <string>
#include <vector>

#include "maze/controls.h"
#include "maze/map_generator.h"
#include "maze/player_collision_detection.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"

namespace maze_test {

// Counts clones made from a template (every attempt clones its base floors anew).
struct CloneCounter : tp::BehaviourOf<CloneCounter> {
  std::shared_ptr<int> count = std::make_shared<int>(0);
  void created() override { ++*count; }
};

struct MazeScene {
  tp::SceneObject* generatorObject = nullptr;
  mapGenerator* generator = nullptr;
  controls* input = nullptr;
  tp::SceneObject* blockTemplate = nullptr;
  tp::SceneObject* colorTemplate = nullptr;
  tp::SceneObject* floorTemplate = nullptr;
  tp::SceneObject* ballTemplate = nullptr;
  tp::SceneObject* mainBlock = nullptr;
  std::shared_ptr<int> floorClones;
};

inline tp::SceneObject& makeTemplate(tp::World& world, const std::string& name, const std::string& tag) {
  tp::SceneObject& t = world.create(name);
  t.setTag(tag);
  t.setActive(false);
  return t;
}

// The generator object comes first, so controls finds it when it is created.
inline MazeScene buildMazeScene(tp::World& world) {
  MazeScene s;
  s.generatorObject = &world.create("Maze");
  s.generatorObject->setTag("mapGenerator");
  s.generator = &s.generatorObject->add<mapGenerator>();
  tp::SceneObject& holder = world.create("Controls");
  holder.setTag("playerController");
  s.input = &holder.add<controls>();
  s.mainBlock = &world.create("MainBlock");
  s.blockTemplate = &makeTemplate(world, "Block", "block");
  world.create("Hint", s.blockTemplate).setActive(false);
  s.colorTemplate = &makeTemplate(world, "ColorFloor", "floorColor");
  s.floorTemplate = &makeTemplate(world, "EmptyFloor", "floor");
  s.floorClones = s.floorTemplate->add<CloneCounter>().count;
  s.ballTemplate = &makeTemplate(world, "Ball", "Player");
  s.ballTemplate->add<playerCollisionDetection>();
  world.create("BallLook", s.ballTemplate);
  tp::SceneObject& helper = makeTemplate(world, "Marker", "transpHelper");

  mapGenerator& g = *s.generator;
  g.block = s.blockTemplate;
  g.colorFloor = s.colorTemplate;
  g.emptyFloor = s.floorTemplate;
  g.playerObj = s.ballTemplate;
  g.transpHelperCube = &helper;
  g.MainBlock = s.mainBlock;
  g.connect(*s.input);
  return s;
}

inline int countTagged(const tp::World& world, const char* tag) {
  return static_cast<int>(world.findAllWithTag(tag).size());
}

}  // namespace maze_test

namespace maze_test {

// Replaces the generator's grid: rows[z][x] is '#' for a wall, '.' for a path cell and
// anything else for a cell that is neither.
inline void loadGrid(mapGenerator& g, const std::vector<std::string>& rows) {
  g.allPos.clear();
  g.sizeZ = static_cast<int>(rows.size());
  g.sizeX = static_cast<int>(rows.front().size());
  for (int x = 0; x < g.sizeX; ++x)
    for (int z = 0; z < g.sizeZ; ++z) {
      const char c = rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
      g.allPos.emplace_back(x, z, c == '#', c == '.');
    }
}

// The cells of a hand-made grid (rows as for loadGrid), as a generator would hold them.
inline std::vector<POS> gridOf(const std::vector<std::string>& rows) {
  tp::World world;
  mapGenerator& g = world.create("Maze").add<mapGenerator>();
  loadGrid(g, rows);
  return g.allPos;
}

// An open room of path cells (x 1..5, z 1..3) in place of a generated grid, with the ball
// on (1, 1); the generator is kept from starting so that the room stays.
inline void openRoom(MazeScene& s, tp::World& world) {
  s.generator->setEnabled(false);
  loadGrid(*s.generator, {"#######", "#.....#", "#.....#", "#.....#", "#######"});
  s.generator->player = &world.instantiate(*s.ballTemplate, {1, -0.35f, 1}, tp::Quat::identity());
}

}  // namespace maze_test
