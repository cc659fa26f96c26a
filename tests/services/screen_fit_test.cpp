// Both games on the screens players hold: phones upright and on their side with a notch
// and a home bar, a small window, the desktop's default. On every screen of each game,
// nothing shown lies in the screen's insets and everything tapped is a fingertip's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "maze/camera_fit.h"
#include "maze/controls.h"
#include "maze/map_generator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/screen_awake.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "robustness/app_harness.h"
#include "tower/game_controller.h"
#include "tower/interface_controller.h"

namespace {

using robustness::AppHarness;
using robustness::headlessOptions;

// One screen to try. Size and insets are in pixels, while a fingertip is measured in points, so
// `pixelsPerPoint` links the two.
struct ScreenShape {
  const char* name;
  int width, height;  // pixels
  float pixelsPerPoint;
  tp::Screen::Insets insets;  // pixels
};

// Two pixels per point, as the page draws a phone of density 3 (capped at 2).
const ScreenShape kShapes[] = {
    {"phone upright, notch and home bar", 780, 1688, 2, {0, 68, 0, 94}},
    {"phone on its side, insets above and below", 1688, 780, 2, {0, 68, 0, 94}},
    {"phone on its side, notch to the left", 1688, 780, 2, {94, 42, 94, 0}},
    {"small window", 600, 500, 1, {}},
    {"desktop default", tp::Screen::kDefaultWidth, tp::Screen::kDefaultHeight, 1, {}},
};
// In points: 44 pixels on the one-to-one windows and 88 on the phones with two pixels to a point.
constexpr float kFingertipPoints = 44;

// Each test of this fixture runs once for every shape. A test makes its app, calls
// `holdTheScreen()`, brings up one screen after another and hands each to `expectFitted()`.
class ScreenFit : public ::testing::TestWithParam<ScreenShape> {
 protected:
  // After the app is made: its renderer starts at the size of its options.
  void holdTheScreen() {
    const ScreenShape& s = GetParam();
    tp::Screen::setSize(s.width, s.height);
    tp::Screen::setPixelsPerPoint(s.pixelsPerPoint);
    tp::Screen::setSafeInsets(s.insets);
  }
  // The screen's settings are static and outlive the test. GoogleTest calls this even after a
  // failed ASSERT, so the next test never inherits a phone's insets.
  void TearDown() override {
    tp::Screen::setSize(tp::Screen::kDefaultWidth, tp::Screen::kDefaultHeight);
    tp::Screen::setPixelsPerPoint(1);
    tp::Screen::setSafeInsets({});
  }

  // Every shown element of every canvas over the scene: inside the safe area (backdrops
  // excepted), targets a fingertip wide and tall. `expected` must be among them.
  void expectFitted(const tp::World& world, const std::string& what, const std::vector<std::string>& expected) {
    SCOPED_TRACE(what);
    const ScreenShape& s = GetParam();
    // The rectangle starts at the left and bottom insets, as y grows upwards. On the upright phone
    // 68 and 94 pixels go from the height, which leaves 1688 - 162 = 1526, and the width stays
    // 780.
    const tp::Rect safe{s.insets.left, s.insets.bottom, s.width - s.insets.left - s.insets.right,
                        s.height - s.insets.bottom - s.insets.top};
    const float fingertip = kFingertipPoints * s.pixelsPerPoint;
    std::vector<std::string> seen;
    // A `std::function` rather than `auto`, because the lambda calls itself through its captured
    // name.
    const std::function<void(const tp::SceneObject&, const std::string&)> walk = [&](const tp::SceneObject& o,
                                                                                  const std::string& path) {
      for (const tp::SceneObject* child : o.children()) {
        // A switched-off object hides all that is under it, so its whole branch is left out.
        if (!child->activeSelf()) continue;
        const std::string name = path + "/" + child->name();
        const auto* rect = child->get<tp::UiRect>();
        const bool target = child->get<tp::UiSelectable>() != nullptr;
        // Only what is drawn or tapped is measured and noted as seen. A plain container is
        // neither, but its children are still walked below.
        if (rect && (target || child->get<tp::UiGraphic>())) {
          seen.push_back(name);
          const tp::Rect r = rect->screenRect();
          // A hundredth of a pixel, so that rounding in the layout doesn't fail an element lying
          // exactly on the edge.
          constexpr float eps = 0.01f;
          // An element marked `bleed` may run past the safe area, but if it can be tapped its size
          // is still checked.
          if (!rect->bleed) {
            EXPECT_TRUE(r.x >= safe.x - eps && r.y >= safe.y - eps && r.x + r.w <= safe.x + safe.w + eps &&
                        r.y + r.h <= safe.y + safe.h + eps)
                << name << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h << " leaves the safe area";
          }
          // The shorter side decides: at two pixels per point a button of 200 by 80 fails, since
          // 80 is less than 88.
          if (target) { EXPECT_GE(std::min(r.w, r.h), fingertip - eps) << name << " is smaller than a fingertip";
          }
        }
        walk(*child, name);
      }
    };
    world.forEachEnabled<tp::Canvas>([&](tp::Canvas& c) {
      // The walk starts at root canvases only. A canvas inside another is reached from the one
      // above it, and starting there too would measure its elements twice.
      if (!c.behindScene && !c.object().parent() && c.object().activeInHierarchy())
        walk(c.object(), c.object().name());
    });
    // Without this list a screen that showed nothing would pass, as there would be nothing to
    // measure.
    for (const std::string& e : expected) {
      bool found = false;
      // Compares the end of the path, so "Pause/Card/Resume" finds "Interface/Pause/Card/Resume".
      // The length is tested first because the unsigned subtraction would wrap on a shorter path.
      for (const std::string& p : seen) found = found || (p.size() >= e.size() && p.compare(p.size() - e.size(), e.size(), e) == 0);
      EXPECT_TRUE(found) << e << " is not shown";
    }
  }
};

mapGenerator& generatorOf(const tp::World& world) {
  return *world.findWithTag("mapGenerator")->get<mapGenerator>();
}

void activate(const tp::World& world, const std::string& path) {
  tp::SceneObject* o = world.find("Interface")->findChild(path);
  ASSERT_NE(o, nullptr) << path;
  o->get<tp::UiButton>()->activate();
}

// Each panel is put away before the next one is opened, since `expectFitted()` measures all that
// is shown, and not only the panel named.
TEST_P(ScreenFit, EveryScreenOfTheMaze) {
  AppHarness app(headlessOptions("maze", 4));
  holdTheScreen();
  ASSERT_TRUE(app.world.runUntil([&] { return app.inGameplay() && app.world.findWithTag("mapGenerator"); }, 600));
  mapGenerator& g = generatorOf(app.world);
  // Laid out, the level waits for its intro before the ball is released.
  ASSERT_TRUE(app.world.runUntil([&] { return g.layoutFinished() && g.controles->WaitingMap; }, 600));
  // The list below includes the hint button, which is offered only once the ball has been
  // released.
  ASSERT_TRUE(app.world.runUntil([&] { return !g.controles->WaitingMap; }, 600));
  app.world.frame();
  expectFitted(app.world, "in play", {"MainMenu/Level", "MainMenu/Points", "MainMenu/Skins", "MainMenu/Pause",
                                      "MainMenu/Hint", "Services/ShopButton", "Services/MoreGames"});

  activate(app.world, "MainMenu/Pause");
  app.world.frame();
  expectFitted(app.world, "paused", {"Pause/Card/Resume", "Pause/Card/Sound"});
  activate(app.world, "Pause/Card/Resume");

  g.ShowOrHidePanelSkins();
  app.world.frame();
  expectFitted(app.world, "the skins", {"Skins/Card/Close", "Skins/Card/AddPoints", "Skins/Card/Skin0",
                                        "Skins/Card/Skin14"});
  g.ShowOrHidePanelSkins();

  activate(app.world, "MainMenu/Services/ShopButton");
  app.world.frame();
  expectFitted(app.world, "the character shop", {"CharacterShop/Card/Done", "CharacterShop/Card/Right"});
  app.world.find("CharacterShop")->setActive(false);

  struct ServicePanel {
    const char* name;
    std::vector<std::string> shown;
  };
  const ServicePanel services[] = {{"RateUs", {"RateUs/Card/NotNow", "RateUs/Card/Stars/Star5", "RateUs/Card/Title"}},
                                   {"RewardedVideo", {"RewardedVideo/Close", "RewardedVideo/Countdown", "Block/Name", "Block/Clip"}}};
  // These panels are switched on directly, so neither the rating's conditions nor a video request
  // has to be met to see their layout.
  for (const ServicePanel& service : services) {
    tp::SceneObject* panel = nullptr;
    app.world.forEachEnabled<tp::Canvas>([&](tp::Canvas& c) {
      // The loop over canvases can't be left early, so the first panel found is kept and later
      // canvases are passed over.
      if (!panel) panel = c.object().findChild(service.name);
    });
    ASSERT_NE(panel, nullptr) << service.name;
    panel->setActive(true);
    app.world.frame();
    expectFitted(app.world, service.name, service.shown);
    // Switched off again so that the next panel, and the completed level after it, are measured
    // without this one.
    panel->setActive(false);
  }

  g.PartidaCompletada(true);
  ASSERT_TRUE(app.world.runUntil([&] { return g.panelCompleted->activeSelf(); }, 60 * 30));
  app.world.frame();
  expectFitted(app.world, "the level completed", {"Completed/Card/Next", "Completed/Card/Replay",
                                                  "Completed/Card/Double", "Completed/Card/Home"});
}

// Goes through the setup, the lesson if it comes up, play, the pause and the finish by calling the
// controller, with a frame before each measuring so that the layout is up to date.
TEST_P(ScreenFit, EveryScreenOfTheTower) {
  AppHarness app(headlessOptions("tower", 4));
  holdTheScreen();
  ASSERT_TRUE(app.world.runUntil([&] { return app.inGameplay() && app.world.findWithTag("interfaceController"); }, 600));
  interfaceController& c = *app.world.findWithTag("interfaceController")->get<interfaceController>();
  app.world.frame();
  expectFitted(app.world, "the setup", {"PanelConfig/Card/Start", "PanelConfig/Card/Boom", "PanelConfig/Card/Classic",
                                        "PanelConfig/Card/DesignNext", "PanelConfig/Games", "PanelConfig/ShopButton",
                                        "PanelConfig/MoreGames", "PanelConfig/Coins"});

  c.StartGame(false);
  app.world.frame();
  if (c.panelTutorial->activeSelf()) {
    expectFitted(app.world, "the lesson", {"PanelTutorial/Card/GotIt"});
    c.ShowPanelTutorial();
  }
  app.world.frame();
  expectFitted(app.world, "in play", {"PanelJuego/Bar/Pause", "PanelJuego/HeightSlider"});

  c.ShowPanelOptions();
  app.world.frame();
  expectFitted(app.world, "paused", {"PanelOptions/Card/Resume", "PanelOptions/Card/Switch", "PanelOptions/Card/Setup"});
  c.ShowGamePanel();

  c.gc->humanDiscards = 3;  // a game that earned coins, so the finish offers to double them
  c.ShowFinishPanel();
  app.world.frame();
  expectFitted(app.world, "the finish", {"PanelFinish/Card/PlayAgain", "PanelFinish/Card/Setup",
                                         "PanelFinish/Card/DoubleImg"});
}

// The choice of games: its title and buttons cover neither game's picture behind them.
TEST_P(ScreenFit, TheGameChoice) {
  AppHarness app(headlessOptions("maze", 4));
  holdTheScreen();
  // Few enough frames that the splash hasn't yet opened the default game by itself.
  app.world.runFrames(3);
  ASSERT_FALSE(app.inGameplay());
  expectFitted(app.world, "the choice", {"Title", "Games/Maze", "Games/Tower"});
  const tp::Camera& camera = *tp::Camera::main();
  std::vector<tp::Rect> pictures;
  for (const char* name : {"Block", "Wall", "Ball", "Cell"})
    app.world.forEachEnabled<tp::MeshRenderer>([&](tp::MeshRenderer& r) {
      if (r.object().name() != name) return;
      // Each mesh gets its own rectangle from its bounds as the camera sees them, so a title may
      // stand in a gap between two pieces without counting as covering them.
      pictures.push_back(camera_fit::screenRectOf(camera, r.bounds()));
    });
  // With no picture found, through a renamed object for instance, the loops below would compare
  // nothing and pass.
  ASSERT_FALSE(pictures.empty());
  const tp::SceneObject* canvas = app.world.find("SplashCanvas");
  ASSERT_NE(canvas, nullptr);
  for (const char* name : {"Title", "Games/Maze", "Games/Tower", "Specials/Daily", "Specials/HaveACode"}) {
    const tp::SceneObject* e = canvas->findChild(name);
    ASSERT_NE(e, nullptr) << name;
    const tp::Rect r = e->get<tp::UiRect>()->screenRect();
    for (const tp::Rect& p : pictures)
      EXPECT_FALSE(r.x < p.x + p.w && p.x < r.x + r.w && r.y < p.y + p.h && p.y < r.y + r.h)
          << name << " covers a game's picture";
  }
}

// Five shapes and three tests give fifteen runs, each named after its shape.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                           std::string n;
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so "small window" becomes "small_window". Two shapes must still
                           // differ after this, as the names have to be unique.
                           for (const char* p = info.param.name; *p; ++p) n += std::isalnum(*p) ? *p : '_';
                           return n;
                         });

}  // namespace
