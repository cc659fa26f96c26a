#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/render/animator.h"

// The ball's first child carries its animation states.
void controls::setBallAnimation(const char* state) const {
  tp::SceneObject* ball = mg ? mg->player : nullptr;
  tp::SceneObject* look = ball ? ball->child(0) : nullptr;
  if (!look) return;
  if (auto* animator = look->get<tp::Animator>()) animator->play(state);
}
