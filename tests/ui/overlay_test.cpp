/*
 * Checks what the interface hands over for drawing: a flat list of quads and texts in drawing
 * order, with later items on top. The tests build elements, call drawFrame and compare the kind,
 * order, colour, size and rectangle of the items. Rectangles and text sizes come out in pixels, at
 * half of the reference units used to build the elements.
 */
#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

namespace {

using tp::Color;
using tp::Overlay;
using tp::UiRect;

// Gives the caption of a text, but the same word for every quad, so the tests tell quads apart by
// their place in the list.
std::string describe(const Overlay::Item& item) {
  return item.isText ? "text:" + item.text.text : "quad";
}

std::vector<std::string> describeAll(const std::vector<Overlay::Item>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(describe(i));
  return out;
}

class OverlayOutput : public ui_test::UiFixture {};

TEST_F(OverlayOutput, DrawsParentsFirstThenChildrenAndLaterSiblingsOnTop) {
  tp::SceneObject& panel = tp::ui::panel(root, "panel", UiRect::stretched(40, 40, 40, 40));
  // The panel's top edge is at 940 pixels. The title's top lies 50 pixels lower at 890, and its
  // height of 60 puts the box at y = 830; 400 pixels centred on 270 start at x = 70.
  tp::ui::text(panel, "title", UiRect::at({0.5f, 1}, {0, -100}, {800, 120}), "Hello", 80, Color(1, 0, 0, 0.5f));
  tp::ui::image(panel, "picture", UiRect::at({0.5f, 0.5f}, {0, 0}, {300, 300}), Color(0, 0, 1, 1));
  tp::ui::text(root, "footer", UiRect::at({0.5f, 0}, {0, 50}, {600, 80}), "Bye");

  const auto& items = drawFrame();
  ASSERT_EQ(describeAll(items), (std::vector<std::string>{"quad", "text:Hello", "quad", "text:Bye"}));

  const tp::OverlayText& title = items[1].text;
  EXPECT_EQ(title.color, Color(1, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(title.size, 40) << "80 reference units at half scale";
  ui_test::expectRect(title.rect, {70, 830, 400, 60}, "title box: the panel is inset by 40 units");
  EXPECT_EQ(items[2].quad.color, Color(0, 0, 1, 1));
  ui_test::expectRect(items[2].quad.rect, {195, 405, 150, 150}, "picture");
  // No colour was passed for the footer, so this is the default.
  EXPECT_EQ(items[3].text.color, tp::UiStyle::ink);
}

TEST_F(OverlayOutput, TextAndColourChangesShowInTheNextFrameAndHiddenPanelsVanish) {
  tp::SceneObject& panel = tp::ui::panel(root, "panel", UiRect::stretched());
  tp::UiText& label = tp::ui::text(panel, "coins", UiRect::stretched(), "0");
  // Draws once before the changes, so the next frame has to pick up the new text and colour
  // instead of repeating what was already drawn.
  drawFrame();
  label.text = "COINS: 12";
  label.color = label.color.withAlpha(0.25f);
  const auto& items = drawFrame();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].text.text, "COINS: 12");
  EXPECT_FLOAT_EQ(items[1].text.color.a, 0.25f);

  label.color.a = 0;
  // The item that remains is the panel's own quad.
  EXPECT_EQ(drawFrame().size(), 1u) << "a fully transparent text is not drawn";
  panel.setActive(false);
  EXPECT_TRUE(drawFrame().empty());
}

TEST_F(OverlayOutput, CanvasesDrawBySortOrderAndBackgroundsGoToTheBackdrop) {
  tp::ui::text(root, "middle", UiRect::stretched(), "middle");
  tp::SceneObject& top = tp::ui::canvas(world, "top", 3);
  tp::ui::text(top, "top", UiRect::stretched(), "top");
  tp::SceneObject& under = tp::ui::canvas(world, "under", -1);
  tp::ui::text(under, "under", UiRect::stretched(), "under");
  // The sort order of 9 is above the others, but behindScene decides: the gradient comes first in
  // the list, or goes to the backdrop once there is one.
  tp::SceneObject& sky = tp::ui::canvas(world, "sky", 9);
  sky.get<tp::Canvas>()->behindScene = true;
  tp::UiRawImage& gradient = tp::ui::rawImage(sky, "gradient", UiRect::stretched(), std::make_shared<tp::Texture>(1, 2));

  EXPECT_EQ(describeAll(drawFrame()), (std::vector<std::string>{"quad", "text:under", "text:middle", "text:top"}))
      << "without a backdrop the background goes first";

  Overlay backdrop;
  ui.setBackdropOverlay(&backdrop);
  // The gradient moves to the backdrop rather than being copied there, so the main list is one
  // item shorter.
  EXPECT_EQ(describeAll(drawFrame()), (std::vector<std::string>{"text:under", "text:middle", "text:top"}));
  ASSERT_EQ(backdrop.items().size(), 1u);
  EXPECT_EQ(backdrop.items()[0].quad.texture, gradient.texture);
  ui_test::expectRect(backdrop.items()[0].quad.rect, {0, 0, 540, 960}, "full screen");
}

TEST_F(OverlayOutput, ButtonsHaveAShadowAndLookPressedOrUnusable) {
  tp::UiButton& button = tp::ui::button(root, "play", UiRect::at({0.5f, 0.5f}, {0, 0}, {400, 200}), "PLAY");
  // Copied before any frame, as the look for the pressed and unusable states to be measured
  // against.
  const Color face = button.object().get<tp::UiImage>()->color;
  // 400 x 200 units are 200 x 100 pixels, centred on (270, 480).
  const tp::Rect faceRect{170, 430, 200, 100};

  // Later frames are assigned to this same vector. The references taken below, shadow and pressed,
  // point into it and may be used only until the next assignment.
  auto items = drawFrame();
  // The shadow comes first, then the face, then the caption, so index 1 is the face in the checks
  // that follow.
  ASSERT_EQ(describeAll(items), (std::vector<std::string>{"quad", "quad", "text:PLAY"}));
  const tp::OverlayQuad& shadow = items[0].quad;
  EXPECT_LT(shadow.rect.y, faceRect.y) << "the shadow lies below the face";
  EXPECT_LT(shadow.color.a, 0.5f);
  ui_test::expectRect(items[1].quad.rect, faceRect, "face");
  EXPECT_EQ(items[1].quad.color, face);
  EXPECT_GT(items[1].quad.cornerRadius, 0);
  EXPECT_TRUE(items[2].text.bold);

  press({270, 480});
  items = drawFrame();
  const tp::OverlayQuad& pressed = items[1].quad;
  EXPECT_LT(pressed.rect.w, faceRect.w);
  EXPECT_NEAR(pressed.rect.center().x, faceRect.center().x, 1e-3) << "shrinks about its centre";
  EXPECT_LT(pressed.color.r, face.r);
  EXPECT_LT(items[2].text.size, 28) << "the caption shrinks with it";
  // Ends the press, so the unusable look is drawn without a held pointer.
  release({270, 480});

  button.interactable = false;
  items = drawFrame();
  EXPECT_LT(items[1].quad.color.a, face.a);
  EXPECT_LT(items[2].text.color.a, 1) << "the caption fades with its button";
  ui_test::expectRect(items[1].quad.rect, faceRect, "no press look while unusable");
}

TEST_F(OverlayOutput, ToggleKnobGlidesOnRealTimeEvenWhilePaused) {
  tp::UiToggle& sw = tp::ui::toggle(root, "music", UiRect::at({0.5f, 0.5f}, {0, 0}, {200, 100}), false);
  auto items = drawFrame();
  ASSERT_EQ(items.size(), 3u) << "track, knob shadow, knob";
  // Kept as a plain number, because items is overwritten by the following frames.
  const float offX = items[2].quad.rect.x;
  EXPECT_EQ(items[0].quad.color, tp::UiStyle::switchOff);

  // Stops game time before the switch flips, so all movement of the knob after this comes from
  // real time.
  world.setTimeScale(0);
  sw.setIsOn(true);
  items = drawFrame();
  // One frame after the flip the knob is strictly between its ends: it has started but not
  // arrived.
  EXPECT_GT(sw.knobPosition(), 0);
  EXPECT_LT(sw.knobPosition(), 1) << "glides rather than jumps";
  // Ten more frames are enough for the glide to finish at exactly 1.
  for (int i = 0; i < 10; ++i) items = drawFrame();
  EXPECT_FLOAT_EQ(sw.knobPosition(), 1);
  EXPECT_EQ(items[0].quad.color, tp::UiStyle::mint);
  EXPECT_GT(items[2].quad.rect.x, offX + 30);
}

TEST_F(OverlayOutput, ImagesCarryTexturesGradientsAndClampedCorners) {
  auto texture = std::make_shared<tp::Texture>(4, 4);
  tp::UiImage& img = tp::ui::image(root, "preview", UiRect::at({0, 0}, {0, 0}, {100, 60}), Color::white(), texture);
  // Far too large on purpose. The image is 50 x 30 pixels, so the radius is cut to 30 / 2 = 15.
  img.cornerRadius = 500;
  img.gradientTop = Color(1, 1, 0, 1);
  tp::UiRawImage& raw = tp::ui::rawImage(root, "video", UiRect::at({1, 1}, {0, 0}, {100, 100}), texture);
  // Shows the left half of the texture; the values have to reach the quad unchanged.
  raw.uvRect = {0, 0, 0.5f, 1};
  raw.color = Color(1, 1, 1, 0.4f);

  const auto& items = drawFrame();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].quad.texture, texture);
  EXPECT_FLOAT_EQ(items[0].quad.cornerRadius, 15) << "half the shorter side in pixels";
  EXPECT_EQ(items[0].quad.gradientTop, Color(1, 1, 0, 1));
  EXPECT_EQ(items[1].quad.uv, (tp::Vec4{0, 0, 0.5f, 1}));
  EXPECT_FLOAT_EQ(items[1].quad.color.a, 0.4f);
  EXPECT_FLOAT_EQ(items[1].quad.cornerRadius, 0);
}

}  // namespace
