#include "maze/controls.h"
#include "maze/player_collision_detection.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"

void controls::frameTick() {
  if (!playerPathBody)
    if (auto* marker = world().findObjectOfType<playerCollisionDetection>())
      playerPathBody = marker->object().get<tp::RigidBody>();
  for (const tp::Touch& touch : tp::Input::touches()) handleTouch(touch);
}

void controls::handleTouch(const tp::Touch& touch) {
  switch (touch.phase) {
    case tp::TouchPhase::Began:
      fingerUp = touch.position;
      fingerDown = touch.position;
      touching_ = true;
      break;
    case tp::TouchPhase::Moved:
      // A touch whose start went to the interface (a button, a panel just closing) is
      // not a swipe: measured from the last swipe's end, it would move the ball.
      if (detectSwipeOnlyAfterRelease || !touching_) break;
      fingerDown = touch.position;
      checkSwipe();
      break;
    case tp::TouchPhase::Ended:
      if (!touching_) break;
      touching_ = false;
      fingerDown = touch.position;
      checkSwipe();
      break;
    default: break;
  }
}

void controls::checkSwipe() {
  const Swipe s = classifySwipe(fingerUp, fingerDown, SWIPE_THRESHOLD);
  switch (s) {
    case Swipe::Up: OnSwipeUp(); break;
    case Swipe::Down: OnSwipeDown(); break;
    case Swipe::Right: OnSwipeRight(); break;
    case Swipe::Left: OnSwipeLeft(); break;
    case Swipe::None: return;
  }
  // A continuing drag measures its next swipe from here.
  fingerUp = fingerDown;
}

// The camera looks straight down with world -x at the top of the screen, so that the
// grid's long side (x) runs along a portrait screen's height. The grid's directions are
// thus the screen's turned a quarter: up the screen is Left (x - 1), right is Down (z + 1).
void controls::OnSwipeUp() { startMove(Direction::Left); }
void controls::OnSwipeDown() { startMove(Direction::Right); }
void controls::OnSwipeRight() { startMove(Direction::Down); }
void controls::OnSwipeLeft() { startMove(Direction::Up); }
