// The canvas on a phone's screen: laid out inside the safe area (a backdrop excepted),
// never scaled below a fingertip's target, and cards that fold, shrink and move to
// stay inside the space they are given.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ui_card_fit.h"
#include "platform/ui/ui_layout.h"
#include "ui/ui_fixture.h"

namespace {

using tp::Rect;
using tp::UiRect;
using tp::Vec2;

struct Shape {
  const char* name;
  int width, height;
  float pixelsPerPoint;
  tp::Screen::Insets insets;
};

void holdScreen(const Shape& s) {
  tp::Screen::setSize(s.width, s.height);
  tp::Screen::setPixelsPerPoint(s.pixelsPerPoint);
  tp::Screen::setSafeInsets(s.insets);
}

class SafeArea : public ui_test::UiFixture {
 protected:
  ~SafeArea() override {
    tp::Screen::setPixelsPerPoint(1);
    tp::Screen::setSafeInsets({});
  }
  Rect screenRectOf(const char* path) { return root.findChild(path)->get<UiRect>()->screenRect(); }
};

TEST_F(SafeArea, ElementsAnchorToTheSafeAreaAndBackdropsToTheScreen) {
  tp::ui::group(root, "corner", UiRect::at({1, 1}, {-20, -30}, {200, 100}));
  tp::ui::group(root, "low", UiRect::at({0, 0}, {10, 10}, {130, 130}));
  tp::SceneObject& backdrop = tp::ui::group(root, "backdrop", UiRect::backdrop());
  tp::ui::group(backdrop, "inner", UiRect::stretched());
  struct Case {
    Shape shape;
    float scale;      // pixels per unit
    Rect corner, low;  // pixels
  };
  const Case cases[] = {
      // No insets: the whole screen, the reference fitted (0.5 px per unit).
      {{"desktop", 540, 960, 1, {}}, 0.5f, {430, 895, 100, 50}, {5, 5, 65, 65}},
      // A notch of 94 px and a home bar of 68: the width decides, 780 / 1080.
      {{"upright", 780, 1688, 2, {0, 68, 0, 94}}, 780.0f / 1080, {0, 0, 0, 0}, {0, 0, 0, 0}},
      // On its side the reference would shrink to 618 / 1920; a fingertip holds it at 88 px per 130 units.
      {{"on its side", 1688, 780, 2, {94, 42, 94, 0}}, 88.0f / 130, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape.name);
    holdScreen(c.shape);
    const tp::Screen::Insets& i = c.shape.insets;
    EXPECT_NEAR(root.get<tp::Canvas>()->scaleFactor(), c.scale, 1e-5);
    const float s = c.scale;
    const Rect corner{c.shape.width - i.right - (20 + 200) * s, c.shape.height - i.top - (30 + 100) * s, 200 * s,
                      100 * s};
    const Rect low{i.left + 10 * s, i.bottom + 10 * s, 130 * s, 130 * s};
    ui_test::expectRect(screenRectOf("corner"), corner, "the top right corner of the safe area");
    ui_test::expectRect(screenRectOf("low"), low, "the bottom left corner of the safe area");
    if (c.corner.w > 0) ui_test::expectRect(corner, c.corner, "worked out by hand");
    if (c.low.w > 0) ui_test::expectRect(low, c.low, "worked out by hand");
    ui_test::expectRect(screenRectOf("backdrop"), {0, 0, float(c.shape.width), float(c.shape.height)},
                        "a backdrop covers the insets");
    ui_test::expectRect(screenRectOf("backdrop/inner"),
                        {i.left, i.bottom, c.shape.width - i.left - i.right, c.shape.height - i.bottom - i.top},
                        "what it holds keeps to the safe area");
    EXPECT_GE(screenRectOf("low").w, 44 * c.shape.pixelsPerPoint - 1e-3) << "a 130-unit button is a fingertip wide";
  }
}

TEST_F(SafeArea, InsetsThatWouldLeaveNoScreenAreKeptBelowHalfOfIt) {
  holdScreen({"absurd", 540, 960, 1, {400, 700, 400, 700}});
  tp::ui::group(root, "all", UiRect::stretched());
  const Rect r = screenRectOf("all");
  EXPECT_GT(r.w, 0);
  EXPECT_GT(r.h, 0);
  EXPECT_GE(r.x, 0);
  EXPECT_LE(r.x + r.w, 540);
  EXPECT_LE(r.y + r.h, 960);
}

TEST_F(SafeArea, NegativeInsetsAndDensitiesCountAsNone) {
  tp::Screen::setSafeInsets({-5, -1, -3, -9});
  EXPECT_EQ(tp::Screen::safeInsets(), (tp::Screen::Insets{}));
  tp::Screen::setPixelsPerPoint(0);
  EXPECT_EQ(tp::Screen::pixelsPerPoint(), 1);
  tp::Screen::setPixelsPerPoint(-2);
  EXPECT_EQ(tp::Screen::pixelsPerPoint(), 1);
}

// A card of a title and three rows of buttons, 600 x 920 units, as built. The canvas
// never goes below a pixel per unit (a 44-unit target at 44 points), so a screen's
// pixels are its units.
class CardFit : public SafeArea {
 protected:
  // The card is fitted from the moment it is made, children added after it included.
  void build(Vec2 at = {}) {
    root.get<tp::Canvas>()->smallestTarget = 44;
    tp::SceneObject& card = tp::ui::panel(root, "card", UiRect::at({0.5f, 0.5f}, at, {600, 920}));
    fit = &card.add<tp::UiCardFit>();
    tp::ui::text(card, "title", row(40, 120), "Title");
    tp::ui::button(card, "first", row(200, 200), "1");
    tp::ui::button(card, "second", row(440, 200), "2");
    tp::ui::button(card, "third", row(680, 200), "3");
  }
  static UiRect row(float fromTop, float height) { return UiRect::at({0.5f, 1}, {0, -fromTop}, {500, height}); }
  Rect reference(const char* path) { return root.findChild(path)->get<UiRect>()->referenceRect(); }
  static bool inside(const Rect& a, const Rect& b) {
    constexpr float e = 1e-3f;
    return a.x >= b.x - e && a.y >= b.y - e && a.x + a.w <= b.x + b.w + e && a.y + a.h <= b.y + b.h + e;
  }
  static bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }
  tp::UiCardFit* fit = nullptr;
};

TEST_F(CardFit, StaysAsBuiltWhereItFitsFoldsIntoColumnsWhereTooTallAndShrinksOnlyWhenNothingElseFits) {
  struct Case {
    Shape shape;
    int columns;
    bool shrunk;
  };
  const Case cases[] = {
      {{"tall", 1080, 1920, 1, {}}, 1, false},
      // Two columns of 600: the title and a row, then two rows (520 tall with the margins).
      {{"wide and short", 1400, 700, 1, {}}, 2, false},
      // Two would be 520 tall, more than 480 leaves; three are 440.
      {{"wider and shorter", 1900, 480, 1, {}}, 3, false},
      // No room beside it: smaller.
      {{"short and narrow", 700, 650, 1, {}}, 1, true},
      // Room for two columns, but even they are too tall: two, and smaller.
      {{"flat", 1300, 400, 1, {}}, 2, true},
  };
  build();
  const char* parts[] = {"card/title", "card/first", "card/second", "card/third"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape.name);
    holdScreen(c.shape);
    drawFrame();
    EXPECT_EQ(fit->columns(), c.columns);
    EXPECT_EQ(fit->shrink() < 1, c.shrunk);
    const Rect safe = root.get<tp::Canvas>()->safeRect();
    const Rect card = reference("card");
    EXPECT_TRUE(inside(card, safe)) << "the card keeps inside the screen: " << card.x << "," << card.y << " " << card.w << "x" << card.h << " in " << safe.w << "x" << safe.h;
    for (std::size_t a = 0; a < std::size(parts); ++a) {
      EXPECT_TRUE(inside(reference(parts[a]), card)) << parts[a] << " stays on the card";
      for (std::size_t b = a + 1; b < std::size(parts); ++b)
        EXPECT_FALSE(overlap(reference(parts[a]), reference(parts[b]))) << parts[a] << " over " << parts[b];
    }
    // Reading order holds: down a column, then on to the next one at the right.
    for (std::size_t a = 0; a + 1 < std::size(parts); ++a) {
      const Rect p = reference(parts[a]), q = reference(parts[a + 1]);
      EXPECT_TRUE(q.y + q.h <= p.y + 1e-3f || q.x >= p.x + p.w - 1e-3f) << parts[a + 1] << " follows " << parts[a];
    }
    // The buttons keep their size unless the card had to shrink.
    if (!c.shrunk) {
      EXPECT_NEAR(reference("card/first").h, 200, 1e-3);
    }
  }
}

TEST_F(CardFit, OneThatMustNotFoldIsOnlyShrunk) {
  build();
  fit->foldIntoColumns = false;
  holdScreen({"wide and short", 1400, 700, 1, {}});
  drawFrame();
  EXPECT_EQ(fit->columns(), 1);
  EXPECT_NEAR(fit->shrink(), (700.0f - 2 * fit->margin) / 920, 1e-4);
  EXPECT_TRUE(inside(reference("card"), root.get<tp::Canvas>()->safeRect()));
}

// A card shown in the middle of a frame (by a routine, after the frame's ticks) is drawn
// in that same frame: it must not wait for a tick to be fitted.
TEST_F(CardFit, IsFittedTheMomentItShows) {
  build();
  tp::SceneObject& card = *root.findChild("card");
  card.setActive(false);
  drawFrame();
  holdScreen({"wide and short", 1400, 700, 1, {}});
  card.setActive(true);
  EXPECT_EQ(fit->columns(), 2);
  EXPECT_TRUE(inside(reference("card"), root.get<tp::Canvas>()->safeRect()));
}

TEST_F(CardFit, ComesBackAsBuiltWhenTheScreenTurnsBack) {
  build();
  holdScreen({"tall", 1080, 1920, 1, {}});
  drawFrame();
  const Rect before = reference("card/third");
  holdScreen({"wide and short", 1400, 700, 1, {}});
  drawFrame();
  ASSERT_EQ(fit->columns(), 2);
  holdScreen({"tall", 1080, 1920, 1, {}});
  drawFrame();
  EXPECT_EQ(fit->columns(), 1);
  ui_test::expectRect(reference("card/third"), before, "the row back where it was built");
}

TEST_F(CardFit, ACardBuiltPartlyUnderTheNotchIsMovedOutJustEnough) {
  build({0, 600});
  holdScreen({"notch", 1080, 1920, 1, {0, 0, 0, 800}});
  drawFrame();
  EXPECT_EQ(fit->columns(), 1);
  EXPECT_EQ(fit->shrink(), 1);
  const Rect safe = root.get<tp::Canvas>()->safeRect();
  ASSERT_NEAR(safe.h, 1120, 1e-3);
  EXPECT_TRUE(inside(reference("card"), safe));
  EXPECT_NEAR(reference("card").y + reference("card").h, safe.y + safe.h - fit->margin, 1e-3);
}

}  // namespace
