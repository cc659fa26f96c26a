#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/tween/tween.h"

namespace {
constexpr float kTurnSeconds = 0.15f;
constexpr float kArrivedDistance = 0.05f;

// Heading of the ball for each moving direction (rotation about the vertical axis).
float headingOf(Direction d) {
  switch (d) {
    case Direction::Left: return 270;
    case Direction::Right: return 90;
    case Direction::Down: return 0;
    default: return 180;  // Up
  }
}

POS cellOf(tp::Vec3 p) { return POS(static_cast<int>(p.x), static_cast<int>(p.z)); }
}  // namespace

tp::Routine controls::MovePlayer(tp::Vec3 playerPos, Direction d) {
  if (!canMove || WaitingMap) co_return;
  if (d == dr) co_return;
  dr = d;
  tp::SceneObject* ball = mg ? mg->player : nullptr;
  if (!ball) co_return;
  if (d != Direction::None) tp::Tween::rotateTo(*ball, {0, headingOf(d), 0}, kTurnSeconds);

  tp::Vec3 target = playerPos;
  canMove = false;
  bubbleIndex = 0;
  for (int i = 0; i < kMaxMoveCells; ++i) {
    const POS next = mg->SimulateNextPos(cellOf(target), d);
    if (!mg->PositionAlreadyDone(next)) break;
    target.x = static_cast<float>(next.x);
    target.z = static_cast<float>(next.z);
    MyPaths.push_back(target);
  }

  for (;;) {
    if (tp::distance(ball->position(), target) <= kArrivedDistance) {
      setBallAnimation("Flying");
      ball->setPosition(target);
      canMove = true;
      co_return;
    }
    ball->setPosition(tp::moveTowards(ball->position(), target, playerSpeed * tp::Time::deltaTime()));
    setBallAnimation("Run");
    if (WaitingMap) co_return;
    co_await tp::nextFrame();
  }
}
