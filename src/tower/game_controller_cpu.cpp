// The computer's turn as player 2: a random draw filtered by a safety rule, a push
// along the block's own x axis until it touches nothing, and a release without coins.
#include "platform/engine/random.h"
#include "platform/physics/collision_volume.h"
#include "platform/physics/rigid_body.h"
#include "tower/block_controller.h"
#include "tower/game_controller.h"

namespace {
constexpr int kDraws = 1500;
}

bool gameController::cpuMayTake(const tp::SceneObject& drawn) const {
  const auto* block = drawn.get<blockController>();
  if (!block || !blockAllowed(drawn)) return false;
  int inFloor = 0;
  bool middleThere = false;
  for (const tp::SceneObject* o : allBlocks) {
    const auto* b = o ? o->get<blockController>() : nullptr;
    if (!b || b->floorIndex != block->floorIndex) continue;
    ++inFloor;
    if (b->floorPos == 2) middleThere = true;
  }
  if (inFloor == 3) return true;
  return inFloor == 2 && block->floorPos != 2 && middleThere;
}

tp::Routine gameController::TurnCPU() {
  co_await tp::waitSeconds(1.5f);
  tp::Ref<blockController> rndBlock;
  // With no block to draw from, the search fails at once like an unlucky one.
  for (int tries = kDraws; tries > 0 && !allBlocks.empty(); --tries) {
    tp::SceneObject* drawn = allBlocks[static_cast<std::size_t>(tp::Random::range(0, static_cast<int>(allBlocks.size())))];
    if (drawn && cpuMayTake(*drawn)) {
      rndBlock = drawn->get<blockController>();
      break;
    }
  }
  if (!rndBlock) {
    co_await tp::nextFrame();
    co_return;
  }

  blockController* b = rndBlock.get();
  tp::SceneObject& o = b->object();
  b->setFacesColor(b->draggingColor);
  b->pickedUp = true;
  if (auto* body = o.get<tp::RigidBody>()) {
    body->setUseGravity(false);
    body->freezeRotation(tp::Axis::X);
    body->freezeRotation(tp::Axis::Y);
    body->freezeRotation(tp::Axis::Z);
    body->setFrictionOverride(0.0f);
  }
  while (!b->CheckIfBlockLiberable()) {
    const tp::Vec3 d = o.rotation() * tp::Vec3::right();
    o.translate(d * (tp::Time::deltaTime() * discardSpeedCPU));
    co_await tp::nextFrame();
    // A tower rebuilt meanwhile took the block away.
    if (!rndBlock) co_return;
  }

  if (auto* body = o.get<tp::RigidBody>()) {
    body->clearFreezes();
    body->setFrictionOverride(std::nullopt);
  }
  b->setFacesColor(b->dropableColor);
  if (auto* body = o.get<tp::RigidBody>()) body->setUseGravity(true);
  TurnFinished(true);
  b->falling = true;
  if (auto* box = o.get<tp::BoxVolume>()) box->setEnabled(false);
  startRoutine(b->initFadeOut());
  co_await tp::nextFrame();
}
