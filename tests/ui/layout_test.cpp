/*
 * Checks how anchors, margins, pivots and scales turn into rectangles, both in screen pixels and
 * in reference units. The fixture lays out a few elements once; the tests then change the screen
 * size or add elements and read the rectangles back. Pixels are reference units times the canvas
 * scale, which is the smaller of width / 1080 and height / 1920.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_layout.h"
#include "ui/ui_fixture.h"

namespace {

using tp::Rect;
using tp::UiRect;
using tp::Vec2;

class Layout : public ui_test::UiFixture {
 protected:
  Layout() {
    // The negative offset moves it inwards from the top right corner. At 540 x 960 the right edge
    // is 540 - 10 = 530 and the top 960 - 15 = 945, so a box of 100 x 50 pixels starts at (430,
    // 895).
    tp::ui::group(root, "corner", UiRect::at({1, 1}, {-20, -30}, {200, 100}));
    // The margins are left, bottom, right and top. At half scale they leave 540 - 5 - 15 = 520 by
    // 960 - 10 - 20 = 930 pixels.
    tp::ui::group(root, "stretch", UiRect::stretched(10, 20, 30, 40));
    UiRect bottomHalf;
    bottomHalf.anchorMin = {0, 0};
    bottomHalf.anchorMax = {1, 0.5f};
    bottomHalf.sizeDelta = {0, 0};
    tp::SceneObject& panel = tp::ui::group(root, "panel", bottomHalf);
    tp::ui::group(panel, "inner", UiRect::at({0.5f, 0.5f}, {0, 0}, {100, 50}));
  }
  // The path may name nested children, as in "panel/inner". It has to exist, since the result is
  // used without a null check.
  Rect screenRectOf(const char* path) { return root.findChild(path)->get<UiRect>()->screenRect(); }
};

TEST_F(Layout, AnchoredStretchedAndNestedRectsFollowTheScreen) {
  struct Case {
    int screenW, screenH;
    const char* path;
    Rect expected;  // pixels
  };
  const Case cases[] = {
      // Portrait at half the reference: 0.5 px per unit, canvas 1080 x 1920.
      {540, 960, "corner", {430, 895, 100, 50}},
      {540, 960, "stretch", {5, 10, 520, 930}},
      {540, 960, "panel", {0, 0, 540, 480}},
      {540, 960, "panel/inner", {245, 227.5f, 50, 25}},
      // A taller phone: 1 px per unit, the canvas grows to 1080 x 2400.
      {1080, 2400, "corner", {860, 2270, 200, 100}},
      {1080, 2400, "stretch", {10, 20, 1040, 2340}},
      {1080, 2400, "panel", {0, 0, 1080, 1200}},
      {1080, 2400, "panel/inner", {490, 575, 100, 50}},
      // Landscape: the height decides (0.5625 px per unit), the canvas widens.
      {1920, 1080, "corner", {1796.25f, 1006.875f, 112.5f, 56.25f}},
      {1920, 1080, "stretch", {5.625f, 11.25f, 1897.5f, 1046.25f}},
      {1920, 1080, "panel", {0, 0, 1920, 540}},
      {1920, 1080, "panel/inner", {931.875f, 255.9375f, 56.25f, 28.125f}},
  };
  for (const Case& c : cases) {
    // No frame runs between the resize and the read, so the rectangle has to follow the screen
    // size without one.
    tp::Screen::setSize(c.screenW, c.screenH);
    ui_test::expectRect(screenRectOf(c.path), c.expected,
                        std::string(c.path) + " at " + std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
  }
}

TEST_F(Layout, CanvasScalesByTheSmallerRatioSoTheReferenceAlwaysFits) {
  struct Case {
    int w, h;
    float scale;
    Vec2 canvasSize;
  };
  // For 1920 x 1080 the ratios are 1.78 and 0.5625. The smaller one wins, and the canvas becomes
  // 1920 / 0.5625, about 3413 units wide, while its height stays 1920.
  const Case cases[] = {
      {540, 960, 0.5f, {1080, 1920}},
      {1080, 2400, 1.0f, {1080, 2400}},
      {1920, 1080, 0.5625f, {1920 / 0.5625f, 1920}},
      {2160, 3840, 2.0f, {1080, 1920}},
  };
  const tp::Canvas& canvas = *root.get<tp::Canvas>();
  for (const Case& c : cases) {
    tp::Screen::setSize(c.w, c.h);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas.size().x, c.canvasSize.x, 1e-2) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas.size().y, c.canvasSize.y, 1e-2) << c.w << "x" << c.h;
    // The margins take 10 + 30 = 40 units from the width and 20 + 40 = 60 from the height at each
    // screen size.
    ui_test::expectRect(root.findChild("stretch")->get<UiRect>()->referenceRect(),
                        {10, 20, c.canvasSize.x - 40, c.canvasSize.y - 60}, "reference units");
  }
}

TEST_F(Layout, ObjectScaleScalesTheElementAndItsChildrenAboutThePivot) {
  // The pivot is the lower left corner, so scaling by 2 keeps (100, 100) in place and grows the
  // box up and to the right as far as (300, 300).
  tp::SceneObject& scaled = tp::ui::group(root, "scaled", UiRect::at({0, 0}, {100, 100}, {100, 100}));
  scaled.setLocalScale({2, 2, 1});
  // Fixed to the parent's top right corner at (300, 300); its 10 units count double, so it starts
  // at 300 - 20 = 280.
  tp::SceneObject& child = tp::ui::group(scaled, "child", UiRect::at({1, 1}, {0, 0}, {10, 10}));
  ui_test::expectRect(scaled.get<UiRect>()->referenceRect(), {100, 100, 200, 200}, "scaled about its corner pivot");
  ui_test::expectRect(child.get<UiRect>()->referenceRect(), {280, 280, 20, 20}, "child scaled with it");
  EXPECT_EQ(child.get<UiRect>()->localRect(), (Rect{-10, -10, 10, 10})) << "local rect is before scales";
}

TEST_F(Layout, LocalRectAndScreenToLocalMeasureFromThePivot) {
  // A vertical bar at the right edge, as a height slider would be.
  UiRect& bar = *tp::ui::group(root, "bar", UiRect::at({1, 0.5f}, {-60, 0}, {80, 1200})).get<UiRect>();
  // The pivot is the middle of the right edge, so the bar reaches from -80 to 0 in x and from -600
  // to 600 in y.
  EXPECT_EQ(bar.localRect(), (Rect{-80, -600, 80, 1200}));
  Vec2 pivot = bar.screenPivot();
  EXPECT_NEAR(pivot.x, (1080 - 60) * 0.5f, 1e-3);
  EXPECT_NEAR(pivot.y, 480, 1e-3);
  Vec2 above = bar.screenToLocal(pivot + Vec2{0, 100});  // 100 px = 200 units at half scale
  EXPECT_NEAR(above.x, 0, 1e-3);
  EXPECT_NEAR(above.y, 200, 1e-3);
}

TEST_F(Layout, AnObjectWithoutRectFillsItsParentAndOneWithoutCanvasUsesTheWholeScreen) {
  // Has no UiRect of its own, so the child is laid out against the panel, the lower 540 x 480
  // pixels.
  tp::SceneObject& plain = world.create("plain", root.findChild("panel"));
  tp::ui::group(plain, "inner", UiRect::stretched(0, 0, 0, 0));
  ui_test::expectRect(plain.findChild("inner")->get<UiRect>()->screenRect(), {0, 0, 540, 480}, "fills the panel");

  tp::SceneObject& loose = world.create("loose");
  // The default canvas still scales to the reference: 100 units are 50 pixels, and the box starts
  // at (540 - 50, 960 - 50).
  loose.add<UiRect>(UiRect::at({1, 1}, {0, 0}, {100, 100}));
  ui_test::expectRect(loose.get<UiRect>()->screenRect(), {490, 910, 50, 50}, "a default canvas on the screen");
}

}  // namespace
