// The tower test bed: do towers of the tower game stand, and can the computer push
// blocks out of them, on the physics settings? One line per case; exits 1 on a miss.
//
//   tower_bed [--friction F] [--anchors 0|1] [--box-margin D] [--soft-substeps N] [--soft-settling-substeps N] [--soft-hertz F]
//             [--soft-settling-hertz F]
//             [--sleeping 0|1] [--sleep-after S] [--sleep-speed V] [--stand-seconds S] [--stand-max-move D]
//             [--width-share F] [--pushes N]
//             [--drags N] [--drag-speed V] [--stand FLOORS]... [--topple FLOORS]... [--drag FLOORS]...
//             [--push FLOORS]... [--rebuild FLOORS]... [--loaded FLOORS]...
// The options override the chosen settings, for tuning. Without a case option it runs
// the stand cases of 12, 18 and 26 floors, the topple cases of 12 and 26, ten slow drags
// on 18 floors, ten pushes on each of 12, 18 and 26 floors, the rebuild cases of 10,
// 18 and 26 floors and ten drags of loaded outer blocks on 18 floors.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tower_bed_rebuild.h"
#include "tower_bed_scene.h"

namespace {

using tower_bed::Bed;

constexpr float kDragSpeed = 1.0f;  // world units per real second: a slow, careful pull

constexpr float kMaxMove = 0.05f;

struct Options {
  tp::PhysicsSettings settings = towerPhysics();
  float widthShare = tower_bed::kBoxWidthShare;
  float standSeconds = 60;
  float standMaxMove = kMaxMove;
  int pushes = 10;
  int drags = 10;
  float dragSpeed = kDragSpeed;
  std::vector<int> standFloors;
  std::vector<int> pushFloors;
  std::vector<int> toppleFloors;
  std::vector<int> dragFloors;
  std::vector<int> rebuildFloors;
  std::vector<int> loadedFloors;
};

constexpr float kMaxSpeedSum = 3.5f;
constexpr float kEndSpeedSum = 0.05f;
constexpr float kSettleSeconds = 1;
constexpr float kMaxDrop = 0.5f;
constexpr float kAfterPushSeconds = 4;


double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Tally {
  int passed = 0;
  int count = 0;
};
Tally& totals(bool drag) {
  static Tally pushes, drags;
  return drag ? drags : pushes;
}

bool standCase(const Options& opt, int floors) {
  Bed bed(floors, opt.settings, opt.widthShare);
  auto& probe = bed.world.addSystem<tower_bed::StepProbe>();
  std::vector<tp::Vec3> settled;
  float moved = 0, peak = 0;
  long long steps = 0;
  double sleptAt = -1;
  probe.after = [&] {
    ++steps;
    if (bed.world.time() < kSettleSeconds) return;
    if (settled.empty()) settled = bed.tower.positions();
    peak = std::max(peak, bed.tower.speedSum());
    const auto now = bed.tower.positions();
    for (std::size_t i = 0; i < now.size(); ++i) moved = std::max(moved, tp::distance(now[i], settled[i]));
    if (sleptAt < 0 && bed.tower.asleep()) sleptAt = bed.world.time();
  };
  const auto t0 = std::chrono::steady_clock::now();
  bed.run(opt.standSeconds);
  const double wall = seconds(std::chrono::steady_clock::now() - t0);
  const float end = bed.tower.speedSum();
  const bool ok = moved <= opt.standMaxMove && peak <= kMaxSpeedSum && end < kEndSpeedSum;
  std::printf("stand floors=%d moved=%.4f peakSpeedSum=%.3f endSpeedSum=%.4f asleepAt=%.2f msPerStep=%.3f %s\n",
              floors, moved, peak, end, sleptAt, wall * 1000.0 / static_cast<double>(steps), ok ? "ok" : "MISS");
  return ok;
}

// Pulls in a row on one tower, as a game would take them: the computer's pushes, or a
// player's slow drags. True when at least 9 in 10 left the rest of the tower standing.
bool pullCases(const Options& opt, int floors, bool drag) {
  Bed bed(floors, opt.settings, opt.widthShare);
  auto& probe = bed.world.addSystem<tower_bed::StepProbe>();
  tp::SceneObject* pulled = nullptr;
  float peak = 0;
  probe.after = [&] { peak = std::max(peak, bed.tower.speedSum(pulled)); };
  std::mt19937 random(static_cast<unsigned>(floors) * 7919u + (drag ? 1u : 0u));
  bed.run(3);
  const char* what = drag ? "drag" : "push";
  const int count = drag ? opt.drags : opt.pushes;
  int passed = 0;
  for (int turn = 0; turn < count; ++turn) {
    const tower_bed::Block chosen = tower_bed::choosePush(bed.tower, turn, random);
    const auto beforeBlocks = bed.tower.blocks();
    const auto before = bed.tower.positions();
    pulled = chosen.object;
    peak = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const long long ticks0 = bed.world.physicsTicks();
    const auto result = drag ? tower_bed::dragOut(bed, *chosen.object, opt.dragSpeed) : tower_bed::pushOut(bed, *chosen.object);
    pulled = nullptr;
    bed.run(kAfterPushSeconds);
    const double wall = seconds(std::chrono::steady_clock::now() - t0);
    const double steps = static_cast<double>(bed.world.physicsTicks() - ticks0);
    const float drop = tower_bed::largestDrop(bed.tower.blocks(), beforeBlocks, before);
    const bool ok = result.released && drop <= kMaxDrop;
    passed += ok ? 1 : 0;
    std::printf("%s floors=%d floor=%d slot=%d frames=%d drop=%.3f peakSpeedSum=%.3f msPerStep=%.3f %s\n", what, floors,
                chosen.floor, chosen.slot, result.frames, drop, peak, wall * 1000.0 / steps, ok ? "ok" : "MISS");
    bed.run(2);
  }
  std::printf("%s floors=%d %d/%d\n", what, floors, passed, count);
  totals(drag).passed += passed;
  totals(drag).count += count;
  return passed * 10 >= count * 9;
}

// A floor of the lower part loses its middle and one side block at once: what lies above
// rests on one end and must fall, asleep or not.
bool toppleCase(const Options& opt, int floors) {
  Bed bed(floors, opt.settings, opt.widthShare);
  bed.run(3);
  const int floor = floors / 4;
  for (const auto& b : std::vector<tower_bed::Block>(bed.tower.blocks()))
    if (b.floor == floor && b.slot != 1) {
      b.object->get<tp::BoxVolume>()->setEnabled(false);
      bed.tower.remove(b.object);
    }
  const auto beforeBlocks = bed.tower.blocks();
  const auto before = bed.tower.positions();
  bed.run(6);
  const float drop = tower_bed::largestDrop(bed.tower.blocks(), beforeBlocks, before);
  const bool ok = drop > 2.0f;
  std::printf("topple floors=%d floor=%d drop=%.3f %s\n", floors, floor, drop, ok ? "ok" : "MISS");
  return ok;
}

// The outer blocks of floors 1 to 3 carry the whole tower: a player's steady drag of 3
// real seconds along the block's axis, each on an untouched tower, takes it out by a
// block's width or frees it in at least 8 of 10. Says how often the tower fell.
bool loadedCases(const Options& opt, int floors) {
  constexpr float kDragRealSeconds = 3;
  constexpr float kFingerUnits = 4;  // how far the finger asks the block to go in that time
  int passed = 0, falls = 0, count = 0;
  for (int turn = 0; turn < 10; ++turn, ++count) {
    Bed bed(floors, opt.settings, opt.widthShare);
    bed.run(3);
    const int floor = 1 + (turn / 2) % 3;
    const int slot = turn % 2 == 0 ? 1 : 3;
    const float way = turn < 6 ? 1.0f : -1.0f;  // the last four go out at the other end
    tower_bed::Block chosen{};
    for (const tower_bed::Block& b : bed.tower.blocks())
      if (b.floor == floor && b.slot == slot) chosen = b;
    tp::SceneObject& block = *chosen.object;
    auto& body = *block.get<tp::RigidBody>();
    auto& counter = *block.get<tower_bed::ContactCounter>();
    body.setFrictionOverride(0.0f);
    for (tp::Axis a : {tp::Axis::X, tp::Axis::Y, tp::Axis::Z}) body.freezeRotation(a);
    const tp::Vec3 at = block.position();
    const tp::Vec3 along = block.right() * way;
    const auto beforeBlocks = bed.tower.blocks();
    const auto before = bed.tower.positions();
    bool freed = false;
    for (float t = 0; t < kDragRealSeconds && !freed;) {
      const float dt = bed.world.unscaledDeltaTime() > 0 ? bed.world.unscaledDeltaTime() : tp::World::kHeadlessFrameTime;
      tp::Vec3 p = block.position() + along * (dt * kFingerUnits / kDragRealSeconds);
      block.setPosition({p.x, at.y, p.z});
      bed.world.frame();
      t += dt;
      freed = counter.touching == 0;
    }
    tp::Vec3 d = block.position() - at;
    d.y = 0;
    const bool ok = freed || d.length() >= tower_bed::kPitch;
    body.setFrictionOverride(std::nullopt);
    body.clearFreezes();
    if (freed) tower_bed::discardAndLayOnTop(bed, block);
    bed.run(kAfterPushSeconds);
    const float drop = tower_bed::largestDrop(bed.tower.blocks(), beforeBlocks, before);
    const bool fell = drop > kMaxDrop;
    passed += ok ? 1 : 0;
    falls += fell ? 1 : 0;
    std::printf("loaded floors=%d floor=%d slot=%d moved=%.3f freed=%d drop=%.3f %s%s\n", floors, floor, slot,
                d.length(), freed ? 1 : 0, drop, ok ? "ok" : "MISS", fell ? " fell" : "");
  }
  std::printf("loaded floors=%d %d/%d moved or freed, the tower fell %d times\n", floors, passed, count, falls);
  return passed >= 8;
}

bool parse(int argc, char** argv, Options& opt) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    auto is = [a](const char* name) { return std::strcmp(a, name) == 0; };
    if (!v) return false;
    ++i;
    if (is("--box-margin")) opt.settings.softStep.boxContactMargin = static_cast<float>(std::atof(v));
    else if (is("--soft-substeps")) opt.settings.softStep.substeps = std::atoi(v);
    else if (is("--soft-settling-substeps")) opt.settings.softStep.settlingSubsteps = std::atoi(v);
    else if (is("--soft-hertz")) opt.settings.softStep.contactHertz = static_cast<float>(std::atof(v));
    else if (is("--soft-settling-hertz")) opt.settings.softStep.settlingHertz = static_cast<float>(std::atof(v));
    else if (is("--friction")) opt.settings.friction = std::strtof(v, nullptr);
    else if (is("--anchors")) opt.settings.frictionAnchors = std::atoi(v) != 0;
    else if (is("--sleeping")) opt.settings.sleeping = std::atoi(v) != 0;
    else if (is("--sleep-after")) opt.settings.sleepAfter = std::strtof(v, nullptr);
    else if (is("--sleep-speed")) opt.settings.sleepLinearSpeed = opt.settings.sleepAngularSpeed = std::strtof(v, nullptr);
    else if (is("--stand-seconds")) opt.standSeconds = std::strtof(v, nullptr);
    else if (is("--stand-max-move")) opt.standMaxMove = std::strtof(v, nullptr);
    else if (is("--width-share")) opt.widthShare = std::strtof(v, nullptr);
    else if (is("--pushes")) opt.pushes = std::atoi(v);
    else if (is("--drags")) opt.drags = std::atoi(v);
    else if (is("--drag-speed")) opt.dragSpeed = std::strtof(v, nullptr);
    else if (is("--drag")) opt.dragFloors.push_back(std::atoi(v));
    else if (is("--stand")) opt.standFloors.push_back(std::atoi(v));
    else if (is("--push")) opt.pushFloors.push_back(std::atoi(v));
    else if (is("--topple")) opt.toppleFloors.push_back(std::atoi(v));
    else if (is("--rebuild")) opt.rebuildFloors.push_back(std::atoi(v));
    else if (is("--loaded")) opt.loadedFloors.push_back(std::atoi(v));
    else return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Options opt;
  if (!parse(argc, argv, opt)) {
    std::fprintf(stderr, "usage: tower_bed [--friction F] [--anchors 0|1] [--box-margin D] [--soft-substeps N] [--soft-settling-substeps N] [--soft-hertz F]\n"
                         "                 [--soft-settling-hertz F]\n"
                         "                 [--sleeping 0|1] [--sleep-after S] [--sleep-speed V] [--stand-seconds S] [--stand-max-move D]\n"
                         "                 [--width-share F] [--pushes N]\n"
                         "                 [--drags N] [--drag-speed V] [--stand FLOORS]... [--topple FLOORS]... [--drag FLOORS]...\n"
                         "                 [--push FLOORS]... [--rebuild FLOORS]... [--loaded FLOORS]...\n");
    return 2;
  }
  if (opt.standFloors.empty() && opt.pushFloors.empty() && opt.toppleFloors.empty() && opt.dragFloors.empty() &&
      opt.rebuildFloors.empty() && opt.loadedFloors.empty()) {
    opt.standFloors = {12, 18, 26};
    opt.toppleFloors = {12, 26};
    opt.dragFloors = {18};
    opt.pushFloors = {12, 18, 26};
    opt.rebuildFloors = {10, 18, 26};
    opt.loadedFloors = {18};
  }
  bool ok = true;
  for (int floors : opt.standFloors) ok = standCase(opt, floors) && ok;
  for (int floors : opt.toppleFloors) ok = toppleCase(opt, floors) && ok;
  for (int floors : opt.dragFloors) ok = pullCases(opt, floors, true) && ok;
  for (int floors : opt.pushFloors) ok = pullCases(opt, floors, false) && ok;
  if (!opt.pushFloors.empty()) std::printf("push %d/%d\n", totals(false).passed, totals(false).count);
  for (int floors : opt.rebuildFloors) ok = tower_bed::rebuildCases(opt.settings, opt.widthShare, floors) && ok;
  for (int floors : opt.loadedFloors) ok = loadedCases(opt, floors) && ok;
  return ok ? 0 : 1;
}
