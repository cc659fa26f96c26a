/*
 * Checks which interface elements lie under a screen point and in which order they are reported.
 * The fixture builds nested elements and a tagged bar, and the tests ask hitTestAll for the full
 * list or isOverUi for a plain yes or no. Points are in pixels while the layout is in reference
 * units, so expected positions depend on the screen size in force.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/ui_fixture.h"

namespace {

using tp::SceneObject;
using tp::UiRect;
using tp::Vec2;

// Screen 540 x 960 at 0.5 px per unit:
//   panel      bottom-left quarter of the screen: (0,0)-(270,480)
//     card     centred in the panel, 200 x 200 units: (85,190)-(185,290)
//       badge  top-right corner of the card, 40 x 40 units: (165,270)-(185,290)
//   topBar     stretched along the top, 200 units high: (0,860)-(540,960), tagged
class HitTest : public ui_test::UiFixture {
 protected:
  HitTest() {
    UiRect quarter;
    quarter.anchorMin = {0, 0};
    quarter.anchorMax = {0.5f, 0.5f};
    quarter.sizeDelta = {0, 0};
    panel = &tp::ui::panel(root, "panel", quarter);
    // The panel is 270 x 480 pixels with its centre at (135, 240). The card's 200 units are 100
    // pixels, which gives 85 to 185 across and 190 to 290 up.
    card = &tp::ui::image(*panel, "card", UiRect::at({0.5f, 0.5f}, {0, 0}, {200, 200})).object();
    badge = &tp::ui::image(*card, "badge", UiRect::at({1, 1}, {0, 0}, {40, 40})).object();
    UiRect bar;
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    // With the pivot on its top edge the bar hangs down from the top of the screen. The zero width
    // in sizeDelta adds nothing to the stretched anchors, so it spans the full width.
    bar.pivot = {0.5f, 1};
    bar.sizeDelta = {0, 200};
    topBar = &tp::ui::panel(root, "topBar", bar);
    topBar->setTag("avoidTouchscreen");
  }
  std::vector<SceneObject*> hits(Vec2 p) { return ui.hitTestAll(p); }

  SceneObject* panel;
  SceneObject* card;
  SceneObject* badge;
  SceneObject* topBar;
};

TEST_F(HitTest, FindsEveryNestedTargetUnderThePointTopmostFirst) {
  struct Case {
    const char* what;
    Vec2 point;
    std::vector<const char*> expected;
  };
  const Case cases[] = {
      {"badge over card over panel", {175, 280}, {"badge", "card", "panel"}},
      {"card over panel", {100, 200}, {"card", "panel"}},
      {"edge of the card counts", {85, 190}, {"card", "panel"}},
      {"panel only", {10, 10}, {"panel"}},
      {"anchored bar at the top", {500, 900}, {"topBar"}},
      {"nothing", {400, 500}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (SceneObject* o : hits(c.point)) names.push_back(o->name());
    // Compares whole lists, so a wrong order fails as well as a missing or extra element.
    EXPECT_EQ(names, std::vector<std::string>(c.expected.begin(), c.expected.end())) << c.what;
    EXPECT_EQ(ui.isOverUi(c.point), !c.expected.empty()) << c.what;
  }
}

TEST_F(HitTest, HiddenDisabledAndNonTargetElementsAreNotHit) {
  const Vec2 onBadge{175, 280};
  card->setActive(false);  // hides its badge too
  EXPECT_EQ(hits(onBadge), std::vector<SceneObject*>{panel});
  card->setActive(true);

  // Two separate ways out of the hit test, the target flag and a disabled image. The panel below
  // is still found, so neither of them blocks the point.
  badge->get<tp::UiImage>()->raycastTarget = false;
  card->get<tp::UiImage>()->setEnabled(false);
  EXPECT_EQ(hits(onBadge), std::vector<SceneObject*>{panel});

  panel->setActive(false);
  EXPECT_FALSE(ui.isOverUi(onBadge));

  // A caption is not a target unless asked to be.
  tp::UiText& caption = tp::ui::text(root, "caption", UiRect::at({0, 0}, {0, 0}, {400, 400}), "hi");
  // The caption covers 200 x 200 pixels from the corner, so the point is inside it. The panel was
  // hidden above and cannot supply the hit.
  EXPECT_FALSE(ui.isOverUi({50, 50}));
  caption.raycastTarget = true;
  EXPECT_EQ(hits({50, 50}), std::vector<SceneObject*>{&caption.object()});
}

TEST_F(HitTest, FollowsAnchorsWhenTheScreenChangesAndReportsTags) {
  // The bar now covers y from 2200 to 2400, so 2300 hits it and 2100 misses. The panel becomes 540
  // x 1200, which puts the card's centre at (270, 600).
  tp::Screen::setSize(1080, 2400);  // 1 px per unit; the top bar moves up with the top edge
  std::vector<SceneObject*> top = hits({1000, 2300});
  ASSERT_EQ(top.size(), 1u);
  EXPECT_TRUE(top.front()->compareTag("avoidTouchscreen"));
  EXPECT_FALSE(ui.isOverUi({1000, 2100}));
  EXPECT_EQ(hits({270, 600}).front(), card) << "the card stays centred in the panel";
}

TEST_F(HitTest, LaterCanvasesAreOnTopAndBackgroundsAreNeverHit) {
  SceneObject& front = tp::ui::canvas(world, "front", 5);
  tp::ui::image(front, "cover", UiRect::stretched());
  // Its sort order is the highest here, yet behindScene keeps its image out of the hits.
  SceneObject& back = tp::ui::canvas(world, "back", 10);
  back.get<tp::Canvas>()->behindScene = true;
  tp::ui::image(back, "sky", UiRect::stretched());

  std::vector<SceneObject*> all = hits({175, 280});
  // The cover, then the badge, card and panel of the fixture's own canvas.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all.front()->name(), "cover");
  EXPECT_EQ(all[1], badge);
  EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](SceneObject* o) { return o->name() == "sky"; }));
}

}  // namespace
