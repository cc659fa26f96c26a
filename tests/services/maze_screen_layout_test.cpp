// The maze's screen as a player sees it, headless and whole: its cards beside the offers
// below the maze, and the hint button only where a hint can be given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "robustness/app_harness.h"

namespace {

using robustness::AppHarness;
using robustness::headlessOptions;

tp::SceneObject& part(const tp::World& world, const std::string& path) {
  tp::SceneObject* o = world.find("Interface")->findChild(path);
  EXPECT_NE(o, nullptr) << path;
  return *o;
}

tp::Rect rectOf(const tp::World& world, const std::string& path) {
  return part(world, path).get<tp::UiRect>()->screenRect();
}

bool overlap(const tp::Rect& a, const tp::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const tp::Rect& inner, const tp::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// This scene's controllers (the statics may still name those of a scene gone).
mapGenerator* generatorOf(const tp::World& world) {
  tp::SceneObject* o = world.findWithTag("mapGenerator");
  return o ? o->get<mapGenerator>() : nullptr;
}
bool inPlay(const tp::World& world) {
  tp::SceneObject* o = world.findWithTag("playerController");
  const controls* c = o ? o->get<controls>() : nullptr;
  return generatorOf(world) && c && !c->WaitingMap;
}

TEST(MazeScreenLayout, CardsStandClearOfTheOffersBelowTheMazeAtPhoneTabletAndLandscapeSizes) {
  AppHarness app(headlessOptions("maze", 2));
  ASSERT_TRUE(app.world.runUntil([&] { return app.inGameplay() && generatorOf(app.world); }, 600));
  const std::vector<std::string> offers = {"MainMenu/Hint", "MainMenu/Services/ShopButton",
                                           "MainMenu/Services/MoreGames"};
  const std::vector<std::string> cards = {"Completed/Card", "HintStuck", "Intro"};
  for (tp::Vec2 size : {tp::Vec2{540, 960}, tp::Vec2{1080, 1920}, tp::Vec2{960, 540}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    tp::Screen::setSize(static_cast<int>(size.x), static_cast<int>(size.y));
    app.world.frame();
    for (const std::string& card : cards)
      for (const std::string& offer : offers)
        EXPECT_FALSE(overlap(rectOf(app.world, card), rectOf(app.world, offer))) << card << " over " << offer;

    EXPECT_TRUE(inside(rectOf(app.world, "Intro/Tip"), rectOf(app.world, "Intro"))) << "the tip is the banner's";
    EXPECT_FALSE(overlap(rectOf(app.world, "Intro/Tip"), rectOf(app.world, "Intro/Text")));

    // The doubled award takes two lines; both stay in their box, above NEXT LEVEL.
    const tp::UiText& points = *part(app.world, "Completed/Card/Points").get<tp::UiText>();
    EXPECT_GE(part(app.world, "Completed/Card/Points").get<tp::UiRect>()->referenceRect().h, 2 * points.size);
    EXPECT_FALSE(overlap(rectOf(app.world, "Completed/Card/Points"), rectOf(app.world, "Completed/Card/Next")));
    EXPECT_FALSE(overlap(rectOf(app.world, "Completed/Card/Points"), rectOf(app.world, "Completed/Card/Title")));
  }
  tp::Screen::setSize(tp::Screen::kDefaultWidth, tp::Screen::kDefaultHeight);
}

// Pressed during the intro, the completion or the path replay, the hint would spend a
// free hint or a watched video on a ball that can't take it.
TEST(MazeScreenLayout, TheHintIsOfferedOnlyWhileTheLevelIsInPlay) {
  AppHarness app(headlessOptions("maze", 3));
  ASSERT_TRUE(app.world.runUntil([&] { return app.inGameplay() && generatorOf(app.world); }, 600));
  const auto offered = [&] { return part(app.world, "MainMenu/Hint").activeInHierarchy(); };
  mapGenerator& g = *generatorOf(app.world);
  // Laid out, the level waits for its intro before the ball is released.
  ASSERT_TRUE(app.world.runUntil([&] { return g.layoutFinished() && g.controles->WaitingMap; }, 600));
  app.world.frame();
  EXPECT_FALSE(offered()) << "during the level's intro";
  ASSERT_TRUE(app.world.runUntil([&] { return inPlay(app.world); }, 600));
  app.world.frame();
  EXPECT_TRUE(offered()) << "in play";

  g.PartidaCompletada(true);
  app.world.frame();
  EXPECT_FALSE(offered()) << "while the flowers grow";
  ASSERT_TRUE(app.world.runUntil([&] { return g.panelCompleted->activeSelf(); }, 60 * 30));
  EXPECT_FALSE(offered()) << "beside the completed panel";

  part(app.world, "Completed/Card/Path").get<tp::UiButton>()->activate();
  app.world.frame();
  EXPECT_FALSE(offered()) << "during the path replay";
  ASSERT_TRUE(app.world.runUntil([&] { return g.panelCompleted->activeSelf(); }, 60 * 60));

  part(app.world, "Completed/Card/Replay").get<tp::UiButton>()->activate();
  app.world.frame();
  EXPECT_TRUE(inPlay(app.world));
  EXPECT_TRUE(offered()) << "in the replayed level";
}

}  // namespace
