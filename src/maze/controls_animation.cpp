#include "maze/controls.h"
#include "platform/render/animator.h"

// The ball's first child carries its animation states.
void controls::setBallAnimation(const char* state) const {
  tp::SceneObject* b = ball();
  tp::SceneObject* look = b ? b->child(0) : nullptr;
  if (!look) return;
  if (auto* animator = look->get<tp::Animator>()) animator->play(state);
}
