/*
 * Replays the grid in play without generating it again: the ball returns to (1, 1), the colour
 * cells are laid anew from allPos, and the controls' path and direction start over.
 */
#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/trail.h"

void mapGenerator::RepeatLevel() {
  // A replay asked for while the ball rolls: the glide and a swipe made ahead stay behind.
  if (controles) controles->StopMove();
  if (player) {
    player->setPosition({1, -0.35f, 1});
    player->setRotation(tp::Quat::identity());
  }
  // Cells not yet crossed go too; otherwise the loop below would lay a second one over each.
  for (tp::SceneObject* cell : tp::findAllWithTag("floorColor")) tp::destroy(*cell);
  if (colorFloor)
    for (const POS& c : allPos)
      if (c.done && !(c.x == 1 && c.z == 1))
        tp::instantiate(*colorFloor, {float(c.x), -0.5f, float(c.z)}, tp::Quat::identity(), MainBlock);
  if (!controles) return;
  if (tp::RigidBody* body = controles->playerPathBody.get()) {
    for (tp::Axis a : {tp::Axis::X, tp::Axis::Y, tp::Axis::Z}) {
      body->freezePosition(a);
      body->freezeRotation(a);
    }
    if (auto* trail = body->object().getInChildren<tp::Trail>()) trail->setEnabled(true);
    body->setMass(1);
  }
  // The recorded path restarts on the cell where the ball now stands.
  controles->MyPaths = {{1, 0, 1}};
  controles->dr = Direction::None;
}
