// The computer's turn as player 2: a random draw filtered by a safety rule, a push
// along the block's own x axis until it touches nothing, and a release without coins.
#include <optional>

#include "platform/engine/random.h"
#include "platform/input/input.h"
#include "tower/block_controller.h"
#include "tower/cam_controller.h"
#include "tower/game_controller.h"

namespace {
constexpr int kDraws = 1500;
// Game seconds: the longest wait for the camera to come round, a beat before the push,
// and the look at the pulled block dropping before the camera goes back to the player.
constexpr float kMostFacingWait = 3.5f;
constexpr float kBeforePush = 1.0f;
constexpr float kBeforeReturn = 1.0f;

tp::Vec3 flat(tp::Vec3 v) {
  v.y = 0;
  return v.length() > 1e-6f ? v.normalized() : v;
}

// A block on its way out (discarded and fading, or destroyed this frame) is no longer
// part of the tower: it can't be taken and doesn't hold its floor up.
const blockController* inTower(const tp::SceneObject* o) {
  const auto* b = o && !o->destroyPending() ? o->get<blockController>() : nullptr;
  return b && !b->falling ? b : nullptr;
}
}  // namespace

// Where the camera looks from to show `block` sliding out along its +x: halfway between
// its way out and its open side (for a middle block, the side nearer the camera).
tp::Vec3 gameController::viewpointFor(const tp::SceneObject& block, const camController& camera) const {
  const tp::Vec3 out = flat(block.right());
  const float w = blockPitch();
  tp::Vec3 side = block.position() - tp::Vec3{w, 0, w};
  side.y = 0;
  if (side.length() < 0.3f * w) {
    side = tp::cross(tp::Vec3::up(), out);
    if (tp::dot(side, camera.object().position() - block.position()) < 0) side = side * -1.0f;
  }
  return out + flat(side);
}

bool gameController::cpuMayTake(const tp::SceneObject& drawn) const {
  const auto* block = inTower(&drawn);
  if (!block || !blockAllowed(drawn)) return false;
  int inFloor = 0;
  bool middleThere = false;
  for (const tp::SceneObject* o : allBlocks) {
    const auto* b = inTower(o);
    if (!b || b->floorIndex != block->floorIndex) continue;
    ++inFloor;
    if (b->floorPos == 2) middleThere = true;
  }
  if (inFloor == 3) return true;
  return inFloor == 2 && block->floorPos != 2 && middleThere;
}

tp::Routine gameController::TurnCPU() {
  // The player's view as the turn passed: the camera comes back to it afterwards.
  const tp::Ref<camController> camera(rig);
  const std::optional<camController::View> playersView =
      camera ? std::optional<camController::View>(camera->view()) : std::nullopt;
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

  rndBlock->PickForPush();
  // The player sees the move: the camera comes round to the block before it slides.
  if (camera) {
    camera->FaceFrom(viewpointFor(rndBlock->object(), *camera), rndBlock->object().position().y);
    for (float waited = 0; camera->facing() && waited < kMostFacingWait; waited += tp::Time::deltaTime())
      co_await tp::nextFrame();
    co_await tp::waitSeconds(kBeforePush);
    // A tower rebuilt meanwhile took the block away.
    if (!rndBlock) co_return;
  }

  blockController* b = rndBlock.get();
  b->StartPush();
  while (!b->CheckIfBlockLiberable()) {
    b->PushStep(tp::Time::deltaTime() * discardSpeedCPU);
    co_await tp::nextFrame();
    // A tower rebuilt meanwhile took the block away.
    if (!rndBlock) co_return;
  }

  b->EndPush();
  TurnFinished(true);
  b->Discard(*this);
  co_await tp::nextFrame();
  if (!camera || !playersView) co_return;
  co_await tp::waitSeconds(kBeforeReturn);
  // Unless the player has already taken hold of the camera or a block.
  if (gameStatus == GameStatus::Playing && tp::Input::touchCount() == 0 && controlStatus == ControlStatus::Waiting)
    camera->ReturnTo(*playersView);
}
