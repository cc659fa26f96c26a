#pragma once
// The block tower of the tower game, as a bed for the physics layer: floors of three
// blocks, each floor crosswise to the one below, on a static support with the ground
// far below; the computer's push of one block, the drop of a pulled block and a new
// block laid on top. Shared by tower_bed, the physics benchmark and the physics tests.
#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "tower/tower_physics.h"

namespace tower_bed {

// Block pitch w, floor height h and block length 3w, in the proportions of wooden
// stacking blocks (1.5 x 2.5 x 7.5 cm).
constexpr float kPitch = 1.0f;
constexpr float kFloorHeight = 0.6f;
constexpr float kLength = 3.0f * kPitch;
// The collision box is a little narrower than the pitch, so that the blocks of one
// floor do not touch: fewer contacts to solve, and none that ties a floor together.
constexpr float kBoxWidthShare = 0.96f;
constexpr float kBlockMass = 1.0f;
constexpr float kGameSpeed = 3.5f;
constexpr float kPushSpeed = 5.0f;     // world units per game second
constexpr float kFadeSeconds = 1.5f;   // a pulled block falls this long, then goes
constexpr float kGroundDepth = 8.0f;   // top of the ground below the support's top

// Calls `after` after every physics step (add it after the PhysicsWorld).
struct StepProbe : tp::System {
  std::function<void()> after;
  void physicsStep(float) override {
    if (after) after();
  }
};

// Counts the contacts in progress, as the tower game's blocks do.
struct ContactCounter : tp::BehaviourOf<ContactCounter> {
  int touching = 0;
  int begins = 0;
  int ends = 0;
  void contactBegin(tp::SceneObject&) override {
    ++touching;
    ++begins;
  }
  void contactEnd(tp::SceneObject&) override {
    --touching;
    ++ends;
  }
};

struct Block {
  tp::SceneObject* object;
  int floor;
  int slot;  // 1, 2, 3; 2 is the middle
};

class Tower {
 public:
  Tower(tp::World& world, int floors, float boxWidthShare = kBoxWidthShare)
      : world_(world), boxWidthShare_(boxWidthShare) {
    auto& support = world.create("support");
    support.setPosition({kPitch, -kFloorHeight * 0.5f - 0.5f, kPitch});
    support.add<tp::BoxVolume>(tp::Vec3{3.2f * kPitch, 1, 3.2f * kPitch});
    auto& ground = world.create("ground");
    ground.setPosition({kPitch, -kFloorHeight * 0.5f - kGroundDepth - 0.5f, kPitch});
    ground.add<tp::BoxVolume>(tp::Vec3{60, 1, 60});
    ground_ = &ground;
    for (int i = 0; i < floors; ++i) {
      for (int k = 0; k < 3; ++k) lay(i, k);
      orientation_ = orientation_ == 0 ? 1 : 0;
    }
    floorsReached_ = floors;
  }

  std::vector<Block>& blocks() { return blocks_; }
  const std::vector<Block>& blocks() const { return blocks_; }
  tp::SceneObject& ground() const { return *ground_; }
  int floorsReached() const { return floorsReached_; }

  // The next slot on top, as the game lays a block after each pull.
  void layOnTop() {
    if (qtyInRow_ > 2) {
      qtyInRow_ = 0;
      ++floorsReached_;
      orientation_ = orientation_ == 0 ? 1 : 0;
    }
    lay(floorsReached_, qtyInRow_);
    ++qtyInRow_;
  }

  // A new tower in place of this one, as the game lays it: every block of the old one
  // (also those thrown off and lying about) destroyed, so gone at the end of the frame,
  // and the new ones laid in the same frame, the floors crosswise on from the last.
  void rebuild(int floors) {
    for (const Block& b : blocks_) world_.destroy(*b.object);
    blocks_.clear();
    for (int i = 0; i < floors; ++i) {
      for (int k = 0; k < 3; ++k) lay(i, k);
      orientation_ = orientation_ == 0 ? 1 : 0;
    }
    floorsReached_ = floors;
    qtyInRow_ = 0;
  }

  void remove(tp::SceneObject* o) {
    blocks_.erase(std::remove_if(blocks_.begin(), blocks_.end(), [o](const Block& b) { return b.object == o; }),
                  blocks_.end());
  }

  float speedSum(const tp::SceneObject* except = nullptr) const {
    float sum = 0;
    for (const Block& b : blocks_)
      if (b.object != except) sum += b.object->get<tp::RigidBody>()->velocity().length();
    return sum;
  }

  std::vector<tp::Vec3> positions() const {
    std::vector<tp::Vec3> out;
    for (const Block& b : blocks_) out.push_back(b.object->position());
    return out;
  }

  bool asleep() const {
    return std::all_of(blocks_.begin(), blocks_.end(),
                       [](const Block& b) { return b.object->get<tp::RigidBody>()->isSleeping(); });
  }

 private:
  void lay(int floor, int k) {
    auto& b = world_.create("block");
    b.setTag("block");
    b.setLocalScale({kLength, kFloorHeight, kPitch});
    const float fk = static_cast<float>(k) * kPitch, y = static_cast<float>(floor) * kFloorHeight;
    if (orientation_ == 0) {
      b.setRotation(tp::Quat::euler(0, 90, 0));
      b.setPosition({fk, y, kPitch});
    } else {
      b.setPosition({kPitch, y, fk});
    }
    b.add<tp::RigidBody>().setMass(kBlockMass);
    b.add<tp::BoxVolume>(tp::Vec3{1, 1, boxWidthShare_});
    b.add<ContactCounter>();
    blocks_.push_back({&b, floor, k + 1});
  }

  tp::World& world_;
  float boxWidthShare_;
  tp::SceneObject* ground_ = nullptr;
  std::vector<Block> blocks_;
  int orientation_ = 0;
  int floorsReached_ = 0;
  int qtyInRow_ = 0;
};

// A world running like the tower game: physics on the given settings, time scale 3.5.
struct Bed {
  explicit Bed(int floors, const tp::PhysicsSettings& settings = towerPhysics(), float boxWidthShare = kBoxWidthShare)
      : physics(world.addSystem<tp::PhysicsWorld>(settings)), tower(world, floors, boxWidthShare) {
    world.setTimeScale(kGameSpeed);
  }
  // Frames of 1/60 real second until `gameSeconds` of game time passed.
  void run(float gameSeconds) {
    const double until = world.timeExact() + gameSeconds - 1e-6;
    while (world.timeExact() < until) world.frame();
  }

  tp::World world;
  tp::PhysicsWorld& physics;
  Tower tower;
};

// The computer's turn on one block: push it along its local +x with gravity off and its
// rotation frozen until it touches nothing, let it go with its volume off, remove it
// when the fade would end and lay a new block on top. Runs frame by frame.
struct PushResult {
  bool released = false;
  int frames = 0;
};

// A freed block goes as the game discards it: its volume off, a fade, then gone, and a
// new block laid on top.
inline void discardAndLayOnTop(Bed& bed, tp::SceneObject& block) {
  block.get<tp::BoxVolume>()->setEnabled(false);
  bed.tower.remove(&block);
  bed.run(kFadeSeconds);
  bed.world.destroy(block);
  bed.world.frame();
  bed.tower.layOnTop();
}

inline PushResult pushOut(Bed& bed, tp::SceneObject& block, float maxGameSeconds = 6.0f) {
  auto& body = *block.get<tp::RigidBody>();
  auto& counter = *block.get<ContactCounter>();
  body.setUseGravity(false);
  for (tp::Axis a : {tp::Axis::X, tp::Axis::Y, tp::Axis::Z}) body.freezeRotation(a);
  body.setFrictionOverride(0.0f);
  PushResult result;
  const double until = bed.world.timeExact() + maxGameSeconds;
  while (counter.touching > 0 && bed.world.timeExact() < until) {
    block.translate(block.right() * (bed.world.deltaTime() * kPushSpeed));
    bed.world.frame();
    ++result.frames;
  }
  result.released = counter.touching == 0;
  body.clearFreezes();
  body.setUseGravity(true);
  body.setFrictionOverride(std::nullopt);
  discardAndLayOnTop(bed, block);
  return result;
}

// A player's pull: the block is held at the height where it was picked and slid along
// its local +x by setting its position every frame, with gravity on, its friction at 0
// and its rotation frozen (left free, a block half out of a tall tower tips and wedges
// itself between the floors), until it touches nothing; then it goes as a pushed one
// does.
inline PushResult dragOut(Bed& bed, tp::SceneObject& block, float unitsPerRealSecond, float maxGameSeconds = 30.0f) {
  auto& body = *block.get<tp::RigidBody>();
  auto& counter = *block.get<ContactCounter>();
  body.setFrictionOverride(0.0f);
  for (tp::Axis a : {tp::Axis::X, tp::Axis::Y, tp::Axis::Z}) body.freezeRotation(a);
  const float pickedY = block.position().y;
  const tp::Vec3 along = block.right();
  PushResult result;
  const double until = bed.world.timeExact() + maxGameSeconds;
  while (counter.touching > 0 && bed.world.timeExact() < until) {
    tp::Vec3 p = block.position() + along * (bed.world.unscaledDeltaTime() * unitsPerRealSecond);
    block.setPosition({p.x, pickedY, p.z});
    bed.world.frame();
    ++result.frames;
  }
  result.released = counter.touching == 0;
  body.setFrictionOverride(std::nullopt);
  body.clearFreezes();
  discardAndLayOnTop(bed, block);
  return result;
}

// The blocks the computer may take, restricted to the lower half of the tower: any of
// a full floor, or a side block while its floor keeps the middle one.
inline std::vector<Block> pushable(const Tower& tower, int belowFloor) {
  std::vector<Block> out;
  for (const Block& b : tower.blocks()) {
    if (b.floor >= belowFloor) continue;
    int inFloor = 0;
    bool middle = false;
    for (const Block& o : tower.blocks())
      if (o.floor == b.floor) {
        ++inFloor;
        middle = middle || o.slot == 2;
      }
    if (inFloor == 3 || (inFloor == 2 && b.slot != 2 && middle)) out.push_back(b);
  }
  return out;
}

// Picks a pushable block of the lower half of the tower as it stands now (or, when none
// is left there, below the two top floors); middle blocks on even turns, side blocks
// on odd ones, while there are such.
inline Block choosePush(const Tower& tower, int turn, std::mt19937& random) {
  std::vector<Block> choices = pushable(tower, (tower.floorsReached() + 1) / 2);
  if (choices.empty()) choices = pushable(tower, tower.floorsReached() - 1);
  std::vector<Block> wanted;
  for (const Block& b : choices)
    if ((b.slot == 2) == (turn % 2 == 0)) wanted.push_back(b);
  const std::vector<Block>& from = wanted.empty() ? choices : wanted;
  std::uniform_int_distribution<std::size_t> pick(0, from.size() - 1);
  return from[pick(random)];
}

// The lowest drop of any block from its place in `before` (same order as the blocks).
inline float largestDrop(const std::vector<Block>& blocks, const std::vector<Block>& beforeBlocks,
                         const std::vector<tp::Vec3>& before) {
  float drop = 0;
  for (const Block& b : blocks)
    for (std::size_t i = 0; i < beforeBlocks.size(); ++i)
      if (beforeBlocks[i].object == b.object) drop = std::max(drop, before[i].y - b.object->position().y);
  return drop;
}

}  // namespace tower_bed
