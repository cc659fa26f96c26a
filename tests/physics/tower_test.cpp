// The tower of the tower game on the default settings, in short: the full cases are in
// the tower_bed program.
#include <gtest/gtest.h>

#include "../../bench/tower_bed_scene.h"

namespace {

using tower_bed::Bed;

TEST(PhysicsTower, TwentySixFloorsStandStillAndFallAsleep) {
  Bed bed(26);
  bed.run(1);
  const auto settled = bed.tower.positions();
  auto& probe = bed.world.addSystem<tower_bed::StepProbe>();
  float peak = 0, moved = 0;
  probe.after = [&] {
    peak = std::max(peak, bed.tower.speedSum());
    const auto now = bed.tower.positions();
    for (std::size_t i = 0; i < now.size(); ++i) moved = std::max(moved, tp::distance(now[i], settled[i]));
  };
  bed.run(10);
  EXPECT_LE(peak, 3.5f);  // the game's warning threshold
  EXPECT_LE(moved, 0.05f);
  EXPECT_LT(bed.tower.speedSum(), 0.05f);
  EXPECT_TRUE(bed.tower.asleep());
}

// The computer's pushes and a player's drag, one after another on one tower, as the
// computer may take blocks (a side block only while its floor keeps the middle one):
// each block comes out and the rest stays where it stood.
TEST(PhysicsTower, BlocksPulledOutOneAfterAnotherLeaveTheRestStanding) {
  Bed bed(26);
  bed.run(3);
  auto take = [&bed](int floor, int slot) {
    for (const auto& b : bed.tower.blocks())
      if (b.floor == floor && b.slot == slot) return b.object;
    return static_cast<tp::SceneObject*>(nullptr);
  };
  struct Pull {
    int floor, slot;
    bool drag;
  };
  for (const Pull& pull : {Pull{4, 1, false}, Pull{7, 2, false}, Pull{4, 3, false}, Pull{10, 2, true}}) {
    SCOPED_TRACE(testing::Message() << "floor " << pull.floor << " slot " << pull.slot);
    tp::SceneObject* block = take(pull.floor, pull.slot);
    ASSERT_NE(block, nullptr);
    const auto beforeBlocks = bed.tower.blocks();
    const auto before = bed.tower.positions();
    const auto result = pull.drag ? tower_bed::dragOut(bed, *block, 2.0f) : tower_bed::pushOut(bed, *block);
    bed.run(3);
    EXPECT_TRUE(result.released);
    EXPECT_LE(tower_bed::largestDrop(bed.tower.blocks(), beforeBlocks, before), 0.05f);
  }
  EXPECT_EQ(bed.tower.blocks().size(), 26u * 3u);  // each pulled block was replaced on top
}

TEST(PhysicsTower, APushWakesOnlyTheBlocksAroundThePushedOne) {
  Bed bed(26);
  bed.world.runUntil([&bed] { return bed.tower.asleep(); }, 2000);
  tp::SceneObject* block = nullptr;
  for (const auto& b : bed.tower.blocks())
    if (b.floor == 6 && b.slot == 2) block = b.object;
  auto& probe = bed.world.addSystem<tower_bed::StepProbe>();
  int mostAwake = 0;
  probe.after = [&] {
    int awake = 0;
    for (const auto& b : bed.tower.blocks()) awake += b.object->get<tp::RigidBody>()->isSleeping() ? 0 : 1;
    mostAwake = std::max(mostAwake, awake);
  };
  EXPECT_TRUE(tower_bed::pushOut(bed, *block).released);
  EXPECT_LE(mostAwake, 10);  // the block, the floors above and below it, the new block on top
  bed.run(3);
  EXPECT_TRUE(bed.tower.asleep());
}

// Sleeping blocks hold still as fixed supports; a tower whose support is taken away
// must fall all the same.
TEST(PhysicsTower, AFloorLeftWithOneSideBlockLetsTheTowerAboveFall) {
  Bed bed(12);
  bed.run(4);
  ASSERT_TRUE(bed.tower.asleep());
  for (const auto& b : std::vector<tower_bed::Block>(bed.tower.blocks()))
    if (b.floor == 3 && b.slot != 1) {
      b.object->get<tp::BoxVolume>()->setEnabled(false);
      bed.tower.remove(b.object);
    }
  const auto beforeBlocks = bed.tower.blocks();
  const auto before = bed.tower.positions();
  bed.run(5);
  EXPECT_GT(tower_bed::largestDrop(bed.tower.blocks(), beforeBlocks, before), 2.0f);
}

}  // namespace
