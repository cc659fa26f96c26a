#pragma once
// What pressable elements (buttons, switches) share: whether they can be used, and
// what a completed press (a press and a release over the element) does. The UiSystem
// tracks presses; an element that is not interactable catches presses and does nothing.
namespace tp {

class UiSelectable {
 public:
  virtual ~UiSelectable() = default;
  bool interactable = true;
  // The effect of a completed press; also callable directly (a key, a script).
  virtual void activate() = 0;
};

}  // namespace tp
