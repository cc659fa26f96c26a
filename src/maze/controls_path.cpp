#include <algorithm>

#include "maze/controls.h"
#include "maze/player_collision_detection.h"
#include "platform/engine/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/trail.h"
#include "platform/tween/tween.h"

namespace {
void switchTrail(tp::SceneObject& ball, bool on) {
  if (auto* trail = ball.getInChildren<tp::Trail>()) trail->setEnabled(on);
}
}  // namespace

void controls::PathRun() {
  auto* marker = world().findObjectOfType<playerCollisionDetection>();
  if (!playerPathBody || !marker) return;
  tp::SceneObject& body = playerPathBody->object();
  // Watched again, the path starts where the first replay of it began.
  if (!MyPaths.empty() && MyPaths == replayedPath_)
    body.setPosition(replayFrom_);
  else
    body.setPosition(marker->object().position());
  replayFrom_ = body.position();
  // The replay ends where the level began: a level played from its first load has no
  // start cell in the list (only a replay of the level puts it there).
  const bool fromStart = !MyPaths.empty() && static_cast<int>(MyPaths.front().x) == 1 &&
                         static_cast<int>(MyPaths.front().z) == 1;
  if (!fromStart) MyPaths.insert(MyPaths.begin(), {1, body.position().y, 1});
  std::reverse(MyPaths.begin(), MyPaths.end());
  ballspeed = static_cast<float>(MyPaths.size()) / 3.5f;
  if (ballspeed > 8) ballspeed = 5;
  switchTrail(body, false);
  tp::log::info("PathRun");
  playerPathBody->clearFreezes();
  playerPathBody->freezePosition(tp::Axis::Y);
  playerPathBody->setKinematic(true);
  tp::Tween::path(body, MyPaths, ballspeed);
  startRoutine(PathStop());
}

tp::Routine controls::PathStop() {
  co_await tp::waitSeconds(ballspeed);
  if (onPathReplayEnded) onPathReplayEnded();
  if (playerPathBody) {
    for (tp::Axis a : {tp::Axis::X, tp::Axis::Y, tp::Axis::Z}) {
      playerPathBody->freezePosition(a);
      playerPathBody->freezeRotation(a);
    }
    switchTrail(playerPathBody->object(), true);
    playerPathBody->setMass(1);
  }
  // The path is kept in the order it was played, so that it can be watched again.
  std::reverse(MyPaths.begin(), MyPaths.end());
  replayedPath_ = MyPaths;
}
