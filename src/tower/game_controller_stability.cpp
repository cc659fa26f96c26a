// How much the tower is moving: the speeds of the blocks that rest in it.
#include "platform/physics/rigid_body.h"
#include "tower/block_controller.h"
#include "tower/game_controller.h"

namespace {

// Blocks being discarded, held or pushed, or released in the last 3 real seconds are
// left out; so are objects that are not blocks with a body.
template <class Fn>
void forEachCountedSpeed(const std::vector<tp::SceneObject*>& blocks, Fn fn) {
  for (tp::SceneObject* o : blocks) {
    if (!o) continue;
    const auto* b = o->get<blockController>();
    const auto* body = o->get<tp::RigidBody>();
    if (!b || !body || b->falling || b->pickedUp || b->fallingWrong) continue;
    fn(body->velocity().length());
  }
}

}  // namespace

float gameController::currentInstability() const {
  float sum = 0;
  forEachCountedSpeed(allBlocks, [&](float speed) { sum += speed; });
  return sum;
}

// With no block counting there is no mean; 0 reads as "nothing moves" on the panel.
float gameController::currentInstabilityAvg() const {
  float sum = 0;
  int count = 0;
  forEachCountedSpeed(allBlocks, [&](float speed) {
    sum += speed;
    ++count;
  });
  return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

void gameController::CheckStability() {
  if (unstableAdvice) unstableAdvice->setActive(currentInstability() > maxUnstability);
}

bool gameController::isBalancing() const {
  for (tp::SceneObject* o : allBlocks)
    if (const auto* b = o ? o->get<blockController>() : nullptr; b && b->isBalancing()) return true;
  return false;
}
