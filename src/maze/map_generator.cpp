/*
 * Carves a maze by a random walk and turns it into scene objects. start() settles the stored
 * level, then GenerateNewMap clears the scene, places the ball, seeds draws_ and has CreateMap run
 * until attemptAccepted finds enough path cells or kAttempts are used up. The attempts work on
 * allPos, where a cell is free, filled (wall) or done (path), stored column by column so that
 * cellIndex can compute its place. finishLevel lays out the grid that stands and locks the
 * controls. With Simulation set, watchAttempts spreads the same walk over time.
 */
#include "maze/map_generator.h"

#include <string>

#include "core/core.h"
#include "maze/controls.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_text.h"

mapGenerator* mapGenerator::instance = nullptr;

namespace {
bool isStart(const POS& c) { return c.x == 1 && c.z == 1; }

void destroyTagged(std::initializer_list<const char*> tags) {
  for (const char* tag : tags)
    for (tp::SceneObject* o : tp::findAllWithTag(tag)) tp::destroy(*o);
}
}  // namespace

void mapGenerator::start() {
  instance = this;
  tp::Time::setTimeScale(gameSpeed);
  Core::InitStoredSettings();
  tp::PrefStore& store = tp::prefs();
  if (!store.hasKey("LVL")) {
    tp::log::info("First_LVL");
    store.setInt("LVL", 1);
    breakPathChance = 1;
  } else if (const int stored = store.getInt("LVL", 1); stored < 1) {
    // A hand-edited level below 1 would size a grid that can't be played.
    tp::log::warning("stored level " + std::to_string(stored) + " is below 1; playing and storing level 1");
    store.setInt("LVL", 1);
  }
  // Written to the store, so the forced level stays the stored one after this run. It must precede
  // GenerateNewMap, which shows the stored level.
  if (forcedLvl > 0) store.setInt("LVL", forcedLvl);
  // Comes after the first-run chance of 1, so a seeded grid's own chance wins.
  if (seededGrid) breakPathChance = seededGrid->breakPathChance;
  GenerateNewMap();
  if (useAds) store.setInt("REWARD_STATUS", 0);
  if (LevelNo) LevelNo->text = "LEVEL " + std::to_string(store.getInt("LVL"));
  invoke("CreateArray", 2.0f, [this] { CreateArray(); });
  startRoutine(AdjustCameraToBlocks());
}

void mapGenerator::GenerateNewMap() {
  tp::PrefStore& store = tp::prefs();
  store.setInt("REWARD_STATUS", 0);
  if (levelLbl) levelLbl->text = std::to_string(store.getInt("LVL"));
  allPos.clear();
  // Must come before the new ball is placed, since the tags include Player.
  destroyTagged({"block", "floorColor", "floor", "transpHelper", "Player"});
  if (playerObj) player = &tp::instantiate(*playerObj, {1, 0, 1}, playerObj->rotation(), MainBlock);
  // Each grid has a seed of its own, so that it can be made again anywhere from the seed,
  // its size and its walk; the first walk direction is chosen afresh.
  gridInPlay_ = seededGrid.value_or(
      SeededGrid{static_cast<std::uint32_t>(tp::Random::next()), Core::GetXsize(), Core::GetZsize(), breakPathChance});
  gridInPlay_.breakPathChance = breakPathChance;
  // One sequence serves all attempts of a grid, so the result depends on the seed and on the draws
  // of the attempts rejected before. An added or removed draw in the walk can change the grid a
  // known seed gives.
  draws_.emplace(gridInPlay_.seed);
  PrevDir = -1;
  sizeX = gridInPlay_.sizeX;
  sizeZ = gridInPlay_.sizeZ;
  tp::log::info(std::to_string(sizeX) + " " + std::to_string(sizeZ));
  attempts_ = 0;
  generating_ = true;
  // A watched walk still draws after this method returns, so watchAttempts drops draws_ itself;
  // dropping it here would send the remaining draws to the global generator.
  if (Simulation) {
    startRoutine(watchAttempts());
  } else {
    runAttempts();
    generating_ = false;
    draws_.reset();
  }
  if (controles) controles->LoadPlayerSkin();
}

bool mapGenerator::attemptAccepted() const {
  int done = 0;
  for (const POS& c : allPos)
    if (c.done) ++done;
  // An empty grid counts as 0 of 1, which avoids dividing by zero. Border walls are part of the
  // total: 30 path cells in a 10 by 8 grid give 3000 / 80 = 37 percent, rounded down.
  const int total = allPos.size() < 2 ? 1 : static_cast<int>(allPos.size());
  return done * 100 / total >= minimalSizeMap;
}

void mapGenerator::clearAttempt() {
  allPos.clear();
  // Player is left out here: the ball placed by GenerateNewMap serves all attempts.
  destroyTagged({"block", "floorColor", "floor", "transpHelper"});
}

void mapGenerator::runAttempts() {
  // Outside watch mode an attempt's walk runs to its end at once. The attempts work on
  // the cells alone; only the grid that stands gets its scene objects.
  for (int left = kAttempts; left > 0 && !attemptAccepted();) {
    clearAttempt();
    --left;
    startRoutine(CreateMap());
  }
  // When the attempts run out, the last grid stands even if its share is too small.
  finishLevel();
}

tp::Routine mapGenerator::watchAttempts() {
  // Each paused attempt is waited for, so the share is tested on a finished grid.
  for (int left = kAttempts; left > 0 && !attemptAccepted();) {
    clearAttempt();
    --left;
    startRoutine(CreateMap());
    co_await tp::waitUntil([this] { return !attemptRunning_; });
  }
  finishLevel();
  generating_ = false;
  draws_.reset();
}

void mapGenerator::finishLevel() {
  layOut();
  if (player) player->setPosition({1, -0.35f, 1});
  if (controles) {
    // Either flag alone makes MovePlayer refuse, so both must be set back before the ball can
    // move.
    controles->canMove = false;
    controles->WaitingMap = true;
  }
}

// Walks in straight runs from (1, 1). A run lasts until it meets a filled cell or a draw puts a
// wall ahead, then ChooseDirection picks the next. The border is filled first because the walk has
// no other check that keeps it inside the grid.
tp::Routine mapGenerator::CreateMap() {
  attemptRunning_ = true;
  ++attempts_;
  int loops = 0;
  for (int x = 0; x < sizeX; ++x)
    for (int z = 0; z < sizeZ; ++z) {
      const bool border = x == 0 || x == sizeX - 1 || z == 0 || z == sizeZ - 1;
      allPos.emplace_back(x, z, border, false);
      if (border && Simulation && block) tp::instantiate(*block, {float(x), 0, float(z)}, tp::Quat::identity());
    }
  cp = POS(1, 1);
  MarkAsDone(1, 1);
  if (Simulation && player) player->setPosition({1, 0, 1});
  Direction d = ChooseDirection();
  PrevDir = static_cast<int>(d);
  bool breakPath = false;
  std::size_t firstFree = 0;  // during an attempt cells only leave the free state
  for (;;) {
    while (!breakPath) {
      // With a chance of 5, the draws 0 to 4 try to end the run at this step.
      breakPath = drawFromTo(0, 99) < breakPathChance;
      // The walk's own lookups find the cell once per step; the next cell's coordinates
      // stay plain integers (cheaper to carry through the routine).
      const GridStep step = stepOf(d);
      const int nx = cp.x + step.dx, nz = cp.z + step.dz;
      const int at = cellIndex(nx, nz);
      POS* next = at >= 0 ? &allPos[static_cast<std::size_t>(at)] : nullptr;
      if (breakPath) {
        // A path cell is not walled, as that would cut the path already walked; the run crosses it
        // and goes on.
        if (!next || !next->done)
          MarkAsFilled(nx, nz);
        else
          breakPath = false;
      }
      // Catches older walls and the one just placed; cp stays on the cell before it.
      if (next && next->filled) {
        breakPath = true;
      } else if (!breakPath) {
        cp = POS(nx, nz);
        if (next) next->done = true;
        if (Simulation && player) player->setPosition({float(cp.x), 0, float(cp.z)});
      }
      if (Simulation) co_await tp::waitSeconds(SimulationDelay);
    }
    ++loops;
    while (firstFree < allPos.size() && (allPos[firstFree].done || allPos[firstFree].filled)) ++firstFree;
    const bool cellsLeft = firstFree < allPos.size();
    // Free cells can be walled off from the walk, so it gives up after 101 runs; layOut makes
    // walls of what is left.
    if (!cellsLeft || loops > 100) break;
    d = ChooseDirection();
    PrevDir = static_cast<int>(d);
    breakPath = false;
  }
  attemptRunning_ = false;
}

void mapGenerator::layOut() {
  for (const POS& c : allPos) {
    const float x = static_cast<float>(c.x), z = static_cast<float>(c.z);
    // A cell the walk did not enter becomes a wall too, in line with IsPathPosition, which tests
    // done alone.
    if ((c.filled || !c.done) && block) {
      tp::SceneObject& wall = tp::instantiate(*block, {x, -0.35f, z}, tp::Quat::identity(), MainBlock);
      if (breakPathChance == 1 && c.x == 6 && c.z == 3)
        if (tp::SceneObject* hint = wall.child(0)) hint->setActive(true);
    }
    // The start cell gets no colour cell because the ball begins on it.
    if (c.done && !isStart(c) && colorFloor)
      tp::instantiate(*colorFloor, {x, -0.5f, z}, tp::Quat::identity(), MainBlock);
    if (emptyFloor) tp::instantiate(*emptyFloor, {x, -0.51f, z}, tp::Quat::identity(), MainBlock);
  }
}

Direction mapGenerator::ChooseDirection() {
  auto blocked = [this](Direction d) { return PositionIsBlocked(SimulateNextPos(cp, d)); };
  // lo and hi must be the enum values of the two directions. After a run Left, with Up walled and
  // Down free, the answer is Down; with both free, 2 or 3 is drawn. With both walled, the draw may
  // give a blocked direction, whose run ends at its first step.
  auto pick = [&](Direction first, Direction second, int lo, int hi) {
    const bool a = blocked(first), b = blocked(second);
    if (!a && !b) return static_cast<Direction>(drawFromTo(lo, hi));
    if (a && !b) return second;
    if (!a && b) return first;
    return static_cast<Direction>(drawFromTo(0, 3));
  };
  switch (PrevDir) {
    case static_cast<int>(Direction::Left):
    case static_cast<int>(Direction::Right): return pick(Direction::Up, Direction::Down, 2, 3);
    case static_cast<int>(Direction::Up):
    case static_cast<int>(Direction::Down): return pick(Direction::Left, Direction::Right, 0, 1);
    // Holds for a grid's first attempt; later ones keep the last direction of the attempt before.
    // The draw repeats until a direction is open, so the cell needs an unfilled neighbour. From
    // (1, 1) the border blocks Left and Up. A 4 is None, which steps like Down and sends the next
    // choice to the default case.
    case -1:
      for (;;) {
        const auto d = static_cast<Direction>(drawFromTo(0, 4));
        if (!blocked(d)) return d;
      }
    default: return static_cast<Direction>(drawFromTo(0, 3));
  }
}

POS mapGenerator::SimulateNextPos(POS p, Direction d) const {
  const GridStep s = stepOf(d);
  return POS(p.x + s.dx, p.z + s.dz);
}

void mapGenerator::MarkAsFilled(int x, int z) {
  if (const int i = cellIndex(x, z); i >= 0) allPos[static_cast<std::size_t>(i)].filled = true;
  if (Simulation && block) tp::instantiate(*block, {float(x), 0, float(z)}, tp::Quat::identity());
}

void mapGenerator::MarkAsDone(int x, int z) {
  if (const int i = cellIndex(x, z); i >= 0) allPos[static_cast<std::size_t>(i)].done = true;
}

int mapGenerator::drawFromTo(int a, int b) {
  // Both ends count, hence b + 1: drawFromTo(2, 3) gives Up or Down.
  return draws_ ? draws_->range(a, b + 1) : tp::Random::range(a, b + 1);
}

int mapGenerator::cellIndex(int x, int z) const {
  const long long n = static_cast<long long>(allPos.size());
  if (x >= 0 && z >= 0 && z < sizeZ) {
    // With sizeZ 8, cell (2, 3) is at 2 * 8 + 3 = 19. The stored coordinates are compared before
    // the index is trusted; otherwise the scan below decides, and -1 means no such cell.
    const long long i = static_cast<long long>(x) * sizeZ + z;
    if (i < n && allPos[static_cast<std::size_t>(i)].x == x && allPos[static_cast<std::size_t>(i)].z == z)
      return static_cast<int>(i);
  }
  for (long long i = 0; i < n; ++i)
    if (allPos[static_cast<std::size_t>(i)].x == x && allPos[static_cast<std::size_t>(i)].z == z)
      return static_cast<int>(i);
  return -1;
}

bool mapGenerator::IsPathPosition(int x, int z) const {
  const int i = cellIndex(x, z);
  return i >= 0 && allPos[static_cast<std::size_t>(i)].done;
}

// Not the opposite of IsPathPosition: a free cell, or one off the grid, is neither blocked nor
// path.
bool mapGenerator::PositionIsBlocked(POS p) const {
  const int i = cellIndex(p.x, p.z);
  return i >= 0 && allPos[static_cast<std::size_t>(i)].filled;
}

bool mapGenerator::PositionAlreadyDone(POS p) const { return IsPathPosition(p.x, p.z); }

int mapGenerator::pathCellCount() const {
  int n = 0;
  for (const POS& c : allPos)
    if (c.done) ++n;
  return n;
}

void mapGenerator::CreateArray() {
  // The ball's position goes in ahead of the colour cells, when a ball is found.
  if (tp::SceneObject* ball = tp::findWithTag("Player")) Floorobj.push_back(ball->position());
  for (tp::SceneObject* cell : tp::findAllWithTag("floorColor")) Floorobj.push_back(cell->position());
}
