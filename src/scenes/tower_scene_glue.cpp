/*
 * Ties desktop input, the turn banner and the setup panel to the tower's controllers, mostly by
 * polling once a frame. Each behaviour works through pointers set from outside and tests them
 * before use, so an unset one just switches off its part.
 */
#include "scenes/tower_scene_glue.h"

#include "core/core.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "tower/cam_controller.h"
#include "tower/game_config.h"
#include "tower/game_controller.h"
#include "tower/interface_controller.h"
#include "tower/turn_controller.h"

void TowerDesktopControls::frameTick() {
  const float wheel = tp::Input::mouseScrollDelta().y;
  if (wheel != 0)
    if (tp::Camera* camera = tp::Camera::main())
      if (auto* rig = camera->object().get<camController>())
        rig->Zoom(wheel > 0 ? -degreesPerNotch : degreesPerNotch);  // away from the user zooms in
  if (tp::Input::keyDown(tp::Key::F3) && debugOverlay) debugOverlay->setActive(!debugOverlay->activeSelf());
  // The options panel is tested first and the two cases exclude each other, so one press makes one
  // switch.
  if (!tp::Input::keyDown(tp::Key::Escape) || !ui || !gc || gc->gameStatus != GameStatus::Playing) return;
  if (ui->panelOptions && ui->panelOptions->activeSelf())
    ui->ShowGamePanel();
  else if (ui->panelJuego && ui->panelJuego->activeSelf())
    ui->ShowPanelOptions();
}

void TowerTurnBanner::frameTick() {
  // A turn that passes while the banner is inactive leaves shown_ alone, so it is announced once
  // the banner is active again.
  if (!gc || !banner || gc->player == shown_ || gc->player < 1 || !banner->isActiveAndEnabled()) return;
  shown_ = gc->player;
  if (gc->computerSeat(shown_))
    banner->ShowComputerTurn();
  else
    banner->startRoutine(banner->NextTurn(shown_));
}

void TowerSetupChoices::start() {
  if (!ui) return;
  // After the controller opened the setup panel, which starts from a fresh record.
  if (mode) ui->setMode(static_cast<int>(*mode));
  // setFloors takes a step, not a total: 12 wanted with 10 configured passes 2.
  if (floors) ui->setFloors(*floors - Core::Config.initFloors);
}

void TowerModeButtons::afterFrameTick() {
  const bool isBoom = Core::Config.mode == gameMode::Boom;
  if (boom) boom->object().setLocalScale(isBoom ? tp::Vec3{1.06f, 1.06f, 1} : tp::Vec3{0.92f, 0.92f, 1});
  if (classic) classic->object().setLocalScale(!isBoom ? tp::Vec3{1.06f, 1.06f, 1} : tp::Vec3{0.92f, 0.92f, 1});
}
