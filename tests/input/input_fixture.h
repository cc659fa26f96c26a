#pragma once
// A World with an InputSystem, stepped one frame at a time.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/world.h"
#include "platform/input/input.h"

namespace input_test {

class InputFixture : public ::testing::Test {
 protected:
  tp::World world;
  tp::InputSystem& input = world.addSystem<tp::InputSystem>(world);

  void frame() { world.frame(); }
};

inline const char* phaseName(tp::TouchPhase p) {
  switch (p) {
    case tp::TouchPhase::Began: return "Began";
    case tp::TouchPhase::Moved: return "Moved";
    case tp::TouchPhase::Stationary: return "Stationary";
    case tp::TouchPhase::Ended: return "Ended";
    case tp::TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

// "id:Phase@x,y+dx,dy" for each touch, space separated: easy to compare and to read.
inline std::string describeTouches() {
  std::string out;
  for (const tp::Touch& t : tp::Input::touches()) {
    if (!out.empty()) out += " ";
    auto num = [](float v) { return std::to_string(static_cast<int>(v)); };
    out += std::to_string(t.fingerId) + ":" + phaseName(t.phase) + "@" + num(t.position.x) + "," +
           num(t.position.y) + "+" + num(t.deltaPosition.x) + "," + num(t.deltaPosition.y);
  }
  return out;
}

}  // namespace input_test
