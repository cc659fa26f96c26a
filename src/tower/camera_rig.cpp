/*
 * Fetches the rig afresh on each call; callers must handle null.
 */
#include "tower/camera_rig.h"

#include "platform/render/camera.h"
#include "tower/cam_controller.h"

camController* mainCameraRig() {
  tp::Camera* camera = tp::Camera::main();
  return camera ? camera->object().get<camController>() : nullptr;
}
