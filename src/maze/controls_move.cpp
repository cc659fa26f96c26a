#include <algorithm>
#include <cmath>
#include <utility>

#include "maze/color_floor_controller.h"
#include "maze/controls.h"
#include "platform/engine/ref.h"
#include "platform/physics/collision_volume.h"
#include "platform/physics/physics_world.h"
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

// The ball's step of one frame touches every colour cell along it, as the physics
// contacts would if the ball had been there: a long step (a slow frame) would otherwise
// leave the cells it jumps over unburst. Cells touch once, so contacts change nothing.
void touchCellsAlong(tp::World& world, tp::SceneObject& ball, tp::Vec3 from, tp::Vec3 to) {
  const auto* physics = world.system<tp::PhysicsWorld>();
  const auto* volume = ball.get<tp::SphereVolume>();
  if (!physics || !volume) return;
  const tp::Vec3 scale = ball.lossyScale();
  const float radius = volume->radius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  if (radius <= 0) return;
  const int samples = std::max(1, static_cast<int>(std::ceil(tp::distance(from, to) / (radius * 0.5f))));
  for (int i = 1; i <= samples; ++i) {
    const tp::Vec3 at = from + (to - from) * (static_cast<float>(i) / samples);
    for (tp::SceneObject* o : physics->overlapSphere(at, radius))
      if (auto* cell = o->get<colorFloorController>(); cell && cell->isActiveAndEnabled()) cell->contactBegin(ball);
  }
}
}  // namespace

tp::Routine controls::MovePlayer(tp::Vec3 playerPos, Direction d) {
  if (!canMove || WaitingMap) co_return;
  if (d == dr) co_return;
  dr = d;
  ++movesMade;
  tp::SceneObject* ball = this->ball();
  if (!ball) co_return;
  if (d != Direction::None) tp::Tween::rotateTo(*ball, {0, headingOf(d), 0}, kTurnSeconds);

  tp::Vec3 target = playerPos;
  canMove = false;
  bubbleIndex = 0;
  for (int i = 0; i < kMaxMoveCells; ++i) {
    const POS at = cellOf(target);
    const GridStep step = stepOf(d);
    const POS next(at.x + step.dx, at.z + step.dz);
    if (!isPathCell || !isPathCell(next)) break;
    target.x = static_cast<float>(next.x);
    target.z = static_cast<float>(next.z);
    MyPaths.push_back(target);
  }

  // The glide's mark goes with the routine however it ends (the ball stops, the level
  // ends, the object goes inactive), unless a newer glide has taken it. A scene torn down
  // frees the controls before their routines, so the mark holds them weakly.
  struct GlideMark {
    tp::Ref<controls> self;
    int id;
    ~GlideMark() {
      if (!self || self->gliding_ != id) return;
      self->gliding_ = 0;
      self->queuedMove_.reset();
    }
  };
  const GlideMark mark{tp::Ref<controls>(this), ++glideCount_};
  gliding_ = mark.id;
  queuedMove_.reset();
  for (;;) {
    if (gliding_ != mark.id) co_return;  // stopped, or taken over by a newer glide
    if (tp::distance(ball->position(), target) <= kArrivedDistance) {
      setBallAnimation("Flying");
      ball->setPosition(target);
      canMove = true;
      gliding_ = 0;
      if (const std::optional<Direction> next = std::exchange(queuedMove_, std::nullopt)) startMove(*next);
      co_return;
    }
    const tp::Vec3 from = ball->position();
    ball->setPosition(tp::moveTowards(from, target, playerSpeed * tp::Time::deltaTime()));
    touchCellsAlong(world(), *ball, from, ball->position());
    setBallAnimation("Run");
    if (WaitingMap) co_return;  // a swipe made ahead goes with the glide
    co_await tp::nextFrame();
  }
}

void controls::Move(int direction) { startMove(static_cast<Direction>(direction)); }

void controls::StopMove() {
  if (gliding_ == 0) return;
  gliding_ = 0;  // the glide sees it at its next step and ends there
  queuedMove_.reset();
  setBallAnimation("Flying");
}

void controls::startMove(Direction d) {
  tp::SceneObject* b = ball();
  if (!b) return;
  // Players swipe ahead: the latest swipe made during a glide is played when the ball
  // stops. One along the glide itself would be refused then, so it changes nothing.
  if (gliding_ != 0) {
    if (d != dr) queuedMove_ = d;
    return;
  }
  startRoutine(MovePlayer(b->position(), d));
}
