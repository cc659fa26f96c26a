/*
 * Tests derive from the fixture, feed pointer states straight into the UI system, then run a frame
 * and compare what landed in the overlay. Pointer calls don't advance the world; only drawFrame
 * does.
 */
#pragma once
// A headless world with a UiSystem drawing into an overlay, a canvas, and pointer helpers.
#include <gtest/gtest.h>

#include "platform/render/screen.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_system.h"

namespace ui_test {

class UiFixture : public ::testing::Test {
 public:
  UiFixture() : ui(world.addSystem<tp::UiSystem>(world)), root(tp::ui::canvas(world, "Canvas")) {
    tp::Screen::setSize(540, 960);  // 0.5 pixels per reference unit
    ui.setOverlay(&overlay);
  }
  // The screen size is static state, so it is put back for tests that run later in the same
  // process.
  ~UiFixture() override { tp::Screen::setSize(tp::Screen::kDefaultWidth, tp::Screen::kDefaultHeight); }

  // One frame's drawing, from an empty overlay.
  const std::vector<tp::Overlay::Item>& drawFrame() {
    overlay.clear();
    world.frame();
    return overlay.items();
  }

  void pointers(std::vector<tp::UiPointer> ps) { ui.handlePointers(ps); }
  void press(tp::Vec2 p, int id = 0) { pointers({{id, p, true, true, false}}); }
  void hold(tp::Vec2 p, int id = 0) { pointers({{id, p, true, false, false}}); }
  void release(tp::Vec2 p, int id = 0) { pointers({{id, p, false, false, true}}); }
  // Both edges arrive in separate handlePointers calls with no world frame between them.
  void tap(tp::Vec2 p) {
    press(p);
    release(p);
  }

  // Must stay declared before ui and root, whose initializers use it.
  tp::World world;
  tp::UiSystem& ui;
  tp::Overlay overlay;
  tp::SceneObject& root;
};

// EXPECT checks don't stop the test, so one call can report all four mismatches.
inline void expectRect(const tp::Rect& actual, const tp::Rect& expected, const std::string& what) {
  constexpr float eps = 1e-3f;
  EXPECT_NEAR(actual.x, expected.x, eps) << what;
  EXPECT_NEAR(actual.y, expected.y, eps) << what;
  EXPECT_NEAR(actual.w, expected.w, eps) << what;
  EXPECT_NEAR(actual.h, expected.h, eps) << what;
}

}  // namespace ui_test
