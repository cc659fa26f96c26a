/*
 * Frames the grid by centring the camera over it and raising it until two helper cubes, set
 * outside opposite corners, have both been drawn. The corner blocks must exist when the routine
 * starts, or it ends without moving the camera.
 */
#include <algorithm>

#include "maze/map_generator.h"
#include "platform/engine/log.h"
#include "platform/engine/ref.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace {
// Comparing floats exactly works because the walls are placed at whole x and z values, which a
// float holds without rounding.
tp::SceneObject* blockAt(float x, float z) {
  for (tp::SceneObject* b : tp::findAllWithTag("block"))
    if (b->position().x == x && b->position().z == z) return b;
  return nullptr;
}

// A cube without a mesh renderer counts as not drawn, so the helper prefab needs one for the
// camera's rise to end.
bool drawn(const tp::Ref<tp::SceneObject>& cube) {
  const tp::MeshRenderer* r = cube->get<tp::MeshRenderer>();
  return r && r->wasVisible();
}
}  // namespace

tp::Routine mapGenerator::AdjustCameraToBlocks() {
  tp::log::info("AdjustCameraToBlocks");
  tp::SceneObject* nearBlock = blockAt(0, 0);
  tp::SceneObject* farBlock = blockAt(static_cast<float>(sizeX - 1), static_cast<float>(sizeZ - 1));
  if (!nearBlock || !farBlock || !transpHelperCube || !MC) co_return;
  const tp::Vec3 n = nearBlock->position(), f = farBlock->position();
  // On an 8 by 6 grid the cubes stand at (-1.5, -1.5) and (8.5, 6.5), which leaves a margin around
  // the walls.
  tp::Ref<tp::SceneObject> FB =
      &tp::instantiate(*transpHelperCube, {n.x - 1.5f, 0, n.z - 1.5f}, tp::Quat::identity(), MainBlock);
  tp::Ref<tp::SceneObject> LB =
      &tp::instantiate(*transpHelperCube, {f.x + 1.5f, 0, f.z + 1.5f}, tp::Quat::identity(), MainBlock);
  int maxX = 0, maxZ = 0;
  for (const POS& c : allPos) {
    maxX = std::max(maxX, c.x);
    maxZ = std::max(maxZ, c.z);
  }
  tp::SceneObject& camera = MC->object();
  camera.setPosition({0.5f * maxX, camera.position().y, 0.5f * maxZ});
  tp::log::info(drawn(FB) ? "true" : "false");
  // The refs are tested before drawn() uses them. The camera only ever rises, by camSpeed times
  // the frame's time.
  while (FB && LB && !(drawn(FB) && drawn(LB))) {
    camera.translate(tp::Vec3::up() * (camSpeed * tp::Time::deltaTime()));
    tp::log::info("IN WHILE");
    co_await tp::nextFrame();
  }
}
