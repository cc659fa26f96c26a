/*
 * Adds two entries to the run report: the maze as it stands in the world and the state of special
 * play. The grid is read back from the placed objects, with the generator giving its size, seed
 * and path cells. The world is only read here, so the report can be filled without disturbing
 * play.
 */
#include "scenes/maze_grid_report.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/special_play.h"
#include "maze/map_generator.h"
#include "platform/input/share.h"
#include "scenes/special_play_panels.h"

namespace {

// One text per row z, one character per column x: '#' a wall block, 'o' a colour cell,
// 'S' the ball's cell, '.' a path cell with neither. From the scene's own objects, so
// the layout is compared and not only the walk.
nlohmann::json gridOf(const tp::World& world, const mapGenerator& mg) {
  // A cell that nothing below marks keeps its '?' and so stands out in the report.
  std::vector<std::string> rows(static_cast<std::size_t>(mg.sizeZ), std::string(static_cast<std::size_t>(mg.sizeX), '?'));
  const auto put = [&](tp::Vec3 p, char c) {
    // Rounds to the nearest cell, so 2.9999 counts as 3, and drops what lies off the grid instead
    // of writing past a row.
    const long x = std::lround(p.x), z = std::lround(p.z);
    if (x >= 0 && z >= 0 && x < mg.sizeX && z < mg.sizeZ) rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)] = c;
  };
  // Later marks replace earlier ones: a path cell with a colour cell on it ends as 'o', and the
  // ball's cell as 'S' whatever lies there.
  for (const POS& c : mg.allPos)
    if (c.done) put({float(c.x), 0, float(c.z)}, '.');
  const auto laidOut = [&](const char* tag, char c) {
    // The scene's templates carry the same tags but have no parent; the test for MainBlock keeps
    // them out.
    for (tp::SceneObject* o : world.findAllWithTag(tag))
      if (o->parent() == mg.MainBlock && mg.MainBlock) put(o->position(), c);
  };
  laidOut("block", '#');
  laidOut("floorColor", 'o');
  if (mg.player) put(mg.player->position(), 'S');
  const mapGenerator::SeededGrid g = mg.gridInPlay();
  return {{"seed", g.seed}, {"sizeX", mg.sizeX}, {"sizeZ", mg.sizeZ}, {"breakPathChance", g.breakPathChance},
          {"rows", rows}};
}

const char* kindName(SpecialPlay::Kind k) {
  return k == SpecialPlay::Kind::Daily ? "daily" : k == SpecialPlay::Kind::Challenge ? "challenge" : "none";
}

}  // namespace

void addSpecialPlayReport(nlohmann::json& report, const tp::World& world) {
  // Without a finished layout the "grid" entry is missing altogether, not empty.
  if (const mapGenerator* mg = world.findObjectOfType<mapGenerator>(); mg && mg->layoutFinished() && !mg->allPos.empty())
    report["grid"] = gridOf(world, *mg);
  const SpecialPlay& play = SpecialPlay::current();
  const SpecialOutcome& out = lastSpecialOutcome();
  report["special"] = {{"playing", kindName(play.kind)},
                       {"day", play.day},
                       {"finished", out.kind},
                       {"mine", out.mine},
                       {"theirs", out.theirs},
                       {"verdict", out.verdict},
                       {"streak", out.streak},
                       {"code", out.code},
                       {"copied", tp::Share::lastCopied()}};
}
