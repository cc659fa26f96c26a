#pragma once
// The rebuild cases of tower_bed: a new tower laid where the old one stood, the ways the
// game's panels lay one (the floor buttons clicked many times in a row, PLAY AGAIN and
// SETUP right after a collapse or a blast, while the old blocks still tumble where the
// new ones go), then left untouched for 20 real seconds as a player looks at it after
// START. One line per case.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "tower_bed_scene.h"

namespace tower_bed {

enum class RebuildWay { FloorButtons, PlayAgainAfterCollapse, SetupAfterCollapse, PlayAgainAfterBlast, SetupAfterBlast };

inline const char* rebuildWayName(RebuildWay w) {
  switch (w) {
    case RebuildWay::FloorButtons: return "FloorButtons";
    case RebuildWay::PlayAgainAfterCollapse: return "PlayAgainAfterCollapse";
    case RebuildWay::SetupAfterCollapse: return "SetupAfterCollapse";
    case RebuildWay::PlayAgainAfterBlast: return "PlayAgainAfterBlast";
    case RebuildWay::SetupAfterBlast: return "SetupAfterBlast";
  }
  return "?";
}

constexpr float kRealFrame = 1.0f / 60;
constexpr int kSetupFloors = 12;      // what the setup panel opens with
constexpr int kFewestFloors = 10;
constexpr int kMostFloors = 26;
constexpr float kWatchRealSeconds = 20;
constexpr float kRebuildMaxMove = 0.01f;
constexpr float kWarningSpeedSum = 3.5f;  // the speed sum at which the game warns of a wobble

// A rebuild bed: a tower that is laid anew now and then, and what its blocks do.
class RebuildBed {
 public:
  RebuildBed(const tp::PhysicsSettings& settings, float widthShare) : bed_(kSetupFloors, settings, widthShare) {
    auto& probe = bed_.world.addSystem<StepProbe>();
    probe.after = [this] {
      if (!watching_) return;
      peak_ = std::max(peak_, bed_.tower.speedSum());
      for (std::size_t i = 0; i < laidAt_.size(); ++i)
        moved_ = std::max(moved_, tp::distance(bed_.tower.blocks()[i].object->position(), laidAt_[i]));
    };
    laid();
  }

  void rebuild(int floors) {
    bed_.tower.rebuild(floors);
    laid();
  }
  // A click, then as many real frames as a quick player leaves before the next one.
  void rebuildThenWait(int floors, int frames) {
    rebuild(floors);
    realFrames(frames);
  }
  // The floor buttons from `from` floors: up to the most, once more at the limit (refused,
  // no rebuild), down to the fewest, up to `floors`.
  int clickFloorsTo(int from, int floors) {
    int n = from;
    while (n < kMostFloors) rebuildThenWait(++n, 1);
    realFrames(6);
    while (n > kFewestFloors) rebuildThenWait(--n, 2);
    while (n < floors) rebuildThenWait(++n, 3);
    return n;
  }
  // The upper half thrown off, as a careless pull brings it down.
  void collapse(int floors) {
    for (const Block& b : bed_.tower.blocks())
      if (b.floor >= floors / 2) b.object->get<tp::RigidBody>()->setVelocity({6, 1, 2});
  }
  // The game's bomb: every block within reach pushed out from a point over the support,
  // as hard for its mass as the game's blocks (0.05 each) are pushed.
  void blast() {
    const float strength = 0.75f * kBlockMass / 0.05f;
    for (const Block& b : bed_.tower.blocks())
      b.object->get<tp::RigidBody>()->addExplosionForce(strength, {kPitch, 5, kPitch}, 10, 3);
  }
  // Runs until a block lies on the ground (the game is over), at most `realSeconds`.
  bool untilOnTheGround(float realSeconds) {
    for (int i = 0; i < static_cast<int>(realSeconds / kRealFrame); ++i) {
      if (onTheGround()) return true;
      realFrames(1);
    }
    return onTheGround();
  }
  struct Watched {
    float moved, peakSpeedSum;
    bool standing;
  };
  // The tower left alone for `realSeconds` after START.
  Watched watch(float realSeconds) {
    watching_ = true;
    moved_ = peak_ = 0;
    realFrames(static_cast<int>(realSeconds / kRealFrame));
    watching_ = false;
    return {moved_, peak_, !onTheGround()};
  }
  void realFrames(int n) {
    for (int i = 0; i < n; ++i) bed_.world.frame();
  }
  int blocks() const { return static_cast<int>(bed_.tower.blocks().size()); }

 private:
  void laid() { laidAt_ = bed_.tower.positions(); }
  bool onTheGround() const {
    const float groundTop = -kFloorHeight * 0.5f - kGroundDepth;
    return std::any_of(bed_.tower.blocks().begin(), bed_.tower.blocks().end(),
                       [groundTop](const Block& b) { return b.object->position().y < groundTop + kFloorHeight; });
  }

  Bed bed_;
  std::vector<tp::Vec3> laidAt_;  // where each block of the tower was laid
  bool watching_ = false;
  float moved_ = 0, peak_ = 0;
};

// One way at one height; prints its line, true when the new tower stood untouched.
inline bool rebuildCase(const tp::PhysicsSettings& settings, float widthShare, RebuildWay way, int floors) {
  RebuildBed bed(settings, widthShare);
  bed.realFrames(6);
  const int n = bed.clickFloorsTo(kSetupFloors, floors);
  if (way != RebuildWay::FloorButtons) {
    bed.realFrames(60);  // START, a second of play
    way == RebuildWay::PlayAgainAfterBlast || way == RebuildWay::SetupAfterBlast ? bed.blast() : bed.collapse(n);
    if (!bed.untilOnTheGround(20)) {
      std::printf("rebuild way=%s floors=%d the old tower never fell MISS\n", rebuildWayName(way), floors);
      return false;
    }
    if (way == RebuildWay::PlayAgainAfterCollapse || way == RebuildWay::PlayAgainAfterBlast) {
      bed.rebuild(n);
    } else {
      bed.rebuildThenWait(kSetupFloors, 6);
      bed.clickFloorsTo(kSetupFloors, floors);
    }
  }
  const bool laidRight = bed.blocks() == 3 * floors;
  const auto seen = bed.watch(kWatchRealSeconds);
  const bool warned = seen.peakSpeedSum > kWarningSpeedSum;
  const bool ok = laidRight && seen.moved <= kRebuildMaxMove && !warned && seen.standing;
  std::printf("rebuild way=%s floors=%d moved=%.4f peakSpeedSum=%.3f warning=%s %s %s\n", rebuildWayName(way), floors,
              seen.moved, seen.peakSpeedSum, warned ? "shown" : "never", seen.standing ? "standing" : "fell",
              ok ? "ok" : "MISS");
  return ok;
}

// Every way at one height.
inline bool rebuildCases(const tp::PhysicsSettings& settings, float widthShare, int floors) {
  bool ok = true;
  for (RebuildWay way : {RebuildWay::FloorButtons, RebuildWay::PlayAgainAfterCollapse, RebuildWay::SetupAfterCollapse,
                         RebuildWay::PlayAgainAfterBlast, RebuildWay::SetupAfterBlast})
    ok = rebuildCase(settings, widthShare, way, floors) && ok;
  return ok;
}

}  // namespace tower_bed
