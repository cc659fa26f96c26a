/*
 * Places the main camera at the fixed home pose, if one exists.
 */
#include "tower/home_pose.h"

#include "platform/render/camera.h"

void putMainCameraAtHome() {
  tp::Camera* camera = tp::Camera::main();
  if (!camera) return;
  camera->object().setPosition(kHomeCameraPosition);
  camera->object().setEulerAngles(kHomeCameraAngles);
}
