/*
 * Prepares the controller once, then drives it each frame: music goes on in every state, while
 * touch, the bomb and the stability warning run only in play; otherwise the camera is put at its
 * home pose. Touch handling keeps one gesture at a time in controlStatus, which the block
 * callbacks also read and set, so a slide, a pinch and a held block exclude one another.
 */
#include "tower/game_controller.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_system.h"
#include "tower/cam_controller.h"
#include "tower/home_pose.h"

void gameController::created() {
  if (useAds) Core::InitializeAds();
  Core::InitStoredSettings();
  tp::Time::setTimeScale(gameSpeed);
  screenPercentX = static_cast<float>(tp::Screen::width()) / 100;
  screenPercentY = static_cast<float>(tp::Screen::height()) / 100;
  if (listener) listener->ControllerReady();
  // Game time runs gameSpeed times as fast, so the limits are stretched to keep their real length:
  // 75 * 3.5 = 262.5, cut to 262 game seconds. Running this twice would stretch them twice.
  minGameTime = static_cast<int>(static_cast<float>(minGameTime) * gameSpeed);
  maxGameTime = static_cast<int>(static_cast<float>(maxGameTime) * gameSpeed);
}

void gameController::frameTick() {
  CheckSong();
  if (gameStatus == GameStatus::Playing) {
    Controls();
    CheckGameFinished();
    CheckStability();
  } else {
    putMainCameraAtHome();
  }
}

bool gameController::blockAllowed(const tp::SceneObject& block) const {
  return block.position().y < maxHeightAllowedToMove;
}

bool gameController::FingerTouchingUI(tp::Vec2 position) const {
  const auto* ui = world().system<tp::UiSystem>();
  if (!ui) return false;
  for (const tp::SceneObject* hit : ui->hitTestAll(position))
    if (hit->compareTag("avoidTouchscreen")) return true;
  return false;
}

void gameController::Controls() {
  // The slide thresholds follow the screen as it is now: a window resized, a phone turned,
  // or a page whose canvas took its size after the game started.
  screenPercentX = static_cast<float>(tp::Screen::width()) / 100;
  screenPercentY = static_cast<float>(tp::Screen::height()) / 100;
  const int count = tp::Input::touchCount();
  if (count == 2 && (controlStatus == ControlStatus::Waiting || controlStatus == ControlStatus::Zooming)) {
    controlStatus = ControlStatus::Zooming;
    const tp::Touch& t0 = tp::Input::touch(0);
    const tp::Touch& t1 = tp::Input::touch(1);
    if (FingerTouchingUI(t0.position) || FingerTouchingUI(t1.position)) return;
    const tp::Vec2 q0 = t0.position - t0.deltaPosition;
    const tp::Vec2 q1 = t1.position - t1.deltaPosition;
    // Half the shrink in finger distance: spreading from 200 to 240 apart gives -20, which at zoom
    // speed 0.25 narrows the view by 5 degrees.
    const float c = ((q0 - q1).length() - (t0.position - t1.position).length()) * 0.5f;
    if (tp::Camera* camera = tp::Camera::main())
      camera->fieldOfView = std::clamp(camera->fieldOfView + c * cameraZoomSpeed, cameraMinFov, cameraMaxFov);
    return;
  }
  if (count != 1) {
    controlStatus = ControlStatus::Waiting;
    return;
  }
  const tp::Touch& touch = tp::Input::touch(0);
  if (touch.phase == tp::TouchPhase::Moved) {
    if (initX == -1) initX = touch.position.x;
    if (initY == -1) initY = touch.position.y;
    if (initH == -1) initH = rig ? rig->percentHeight : 1;
    const float dx = (touch.position.x - initX) / screenPercentX;
    diffX = dx;
    // dx is in percent of the width, so the ratio makes the threshold as many pixels as the
    // vertical one: on a 1000 by 2000 screen, 2 * (20 / 10) = 4 percent of 1000, which is 40
    // pixels.
    if (std::fabs(dx) > cameraMinSlide * (screenPercentY / screenPercentX) &&
        (controlStatus == ControlStatus::Waiting || controlStatus == ControlStatus::Horizontal)) {
      diffX = dx > 50 ? 100 : dx < -50 ? -100 : 2 * dx;
      if (rig) rig->SetOrbitSpeed(diffX);
      // Set before the vertical test, so a diagonal slide that passes both thresholds in one frame
      // counts as horizontal only.
      controlStatus = ControlStatus::Horizontal;
    }
    const float dy = (touch.position.y - initY) / screenPercentY;
    diffY = dy;
    if (std::fabs(dy) > cameraMinSlide &&
        (controlStatus == ControlStatus::Waiting || controlStatus == ControlStatus::Vertical)) {
      diffY = dy > 50 ? 100 : dy < -50 ? -100 : 2 * dy;
      if (rig) rig->percentHeight = initH + diffY / 100;
      controlStatus = ControlStatus::Vertical;
    }
  } else if (touch.phase == tp::TouchPhase::Ended || touch.phase == tp::TouchPhase::Canceled) {
    // -1 means "no start yet": the next slide then records its own start point and camera height.
    initX = initY = initH = -1;
    if (rig) rig->SetOrbitSpeed(0);
  }
}
