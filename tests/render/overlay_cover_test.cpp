/*
 * Pins down when an overlay reports that it hides the whole screen. One test starts from a quad
 * that covers a 100 x 50 screen and changes one property per case; the other mixes quads and text
 * in a single overlay. No renderer or GPU takes part: elements are added to an Overlay and
 * hidesScreen is asked directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/render/overlay.h"

namespace {

using tp::Color;
using tp::OverlayQuad;

// A quad that hides a 100 x 50 screen, changed one way per case.
struct Case {
  const char* name;
  std::function<void(OverlayQuad&)> change;
  bool hides;
};

TEST(OverlayCover, OnlyAnOpaqueSharpQuadOverTheWholeScreenHidesIt) {
  auto opaque = std::make_shared<tp::Texture>(1, 2, Color(0.2f, 0.4f, 0.6f));
  auto seeThrough = std::make_shared<tp::Texture>(1, 2, Color(0.2f, 0.4f, 0.6f));
  // One half-clear pixel out of two is enough for the whole texture to count as see-through.
  seeThrough->setPixel(0, 1, Color(1, 1, 1, 0.5f));
  // Two cases are easy to misread. The clip equals the screen and cuts nothing off, yet its mere
  // presence rules the quad out. A softness of 3 is accepted once the quad reaches 3 past each
  // side, from -3 to 103 across and -3 to 53 up, so the fade falls outside the screen.
  const Case cases[] = {
      {"AsItIs", [](OverlayQuad&) {}, true},
      {"Larger", [](OverlayQuad& q) { q.rect = {-10, -10, 120, 70}; }, true},
      {"AnOpaqueTexture", [&](OverlayQuad& q) { q.texture = opaque; }, true},
      {"AnOpaqueGradient", [](OverlayQuad& q) { q.gradientTop = Color(1, 0, 0); }, true},
      {"ATextureWithASeeThroughPixel", [&](OverlayQuad& q) { q.texture = seeThrough; }, false},
      {"ASeeThroughColour", [](OverlayQuad& q) { q.color.a = 0.99f; }, false},
      {"ASeeThroughGradientTop", [](OverlayQuad& q) { q.gradientTop = Color(1, 0, 0, 0.5f); }, false},
      {"APixelShort", [](OverlayQuad& q) { q.rect.w = 99; }, false},
      {"StartingAbove", [](OverlayQuad& q) { q.rect.y = 1; }, false},
      {"RoundCorners", [](OverlayQuad& q) { q.cornerRadius = 4; }, false},
      {"Turned", [](OverlayQuad& q) { q.rotationDeg = 90; }, false},
      {"Clipped", [](OverlayQuad& q) { q.clip = {0, 0, 100, 50}; }, false},
      {"ASoftEdgeOnTheScreen", [](OverlayQuad& q) { q.softness = 3; }, false},
      {"ASoftEdgeOffTheScreen", [](OverlayQuad& q) { q.softness = 3, q.rect = {-3, -3, 106, 56}; }, true},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so that changes do not add up.
    OverlayQuad q{.rect = {0, 0, 100, 50}, .color = Color(0.5f, 0.5f, 0.5f)};
    c.change(q);
    tp::Overlay overlay;
    overlay.addQuad(q);
    EXPECT_EQ(overlay.hidesScreen(100, 50), c.hides) << c.name;
  }
}

TEST(OverlayCover, AnyOneHidingQuadIsEnoughAndTextNeverHides) {
  tp::Overlay overlay;
  overlay.addText({.text = "words", .rect = {0, 0, 100, 50}, .size = 80});
  EXPECT_FALSE(overlay.hidesScreen(100, 50));
  overlay.addQuad({.rect = {0, 0, 100, 50}, .color = Color(1, 1, 1)});
  // A see-through quad added after the hiding one must not undo its answer.
  overlay.addQuad({.rect = {10, 10, 20, 20}, .color = Color(1, 0, 0, 0.5f)});
  EXPECT_TRUE(overlay.hidesScreen(100, 50));
  EXPECT_FALSE(overlay.hidesScreen(101, 50)) << "a wider screen shows past it";
  EXPECT_FALSE(tp::Overlay{}.hidesScreen(100, 50));
}

}  // namespace
