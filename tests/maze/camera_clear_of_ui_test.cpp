#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "maze/camera_fit.h"
#include "maze/map_generator.h"
#include "maze_world.h"
#include "platform/engine/random.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "scenes/maze_scene.h"

namespace {

struct ScreenSize {
  ScreenSize() : width(tp::Screen::width()), height(tp::Screen::height()), insets(tp::Screen::safeInsets()) {}
  ~ScreenSize() {
    tp::Screen::setSize(width, height);
    tp::Screen::setSafeInsets(insets);
  }
  int width, height;
  tp::Screen::Insets insets;
};

bool overlap(const tp::Rect& a, const tp::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string show(const tp::Rect& r) {
  return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
         std::to_string(int(r.h)) + ")";
}

// Every visible element of the maze's bars, whatever it holds, the offers that come and
// go with play included.
std::vector<std::pair<std::string, tp::Rect>> barElements() {
  std::vector<std::pair<std::string, tp::Rect>> out;
  const std::function<void(const tp::SceneObject&)> walk = [&](const tp::SceneObject& o) {
    if (o.get<tp::UiGraphic>())
      if (const auto* rect = o.get<tp::UiRect>()) out.emplace_back(o.name(), rect->screenRect());
    for (const tp::SceneObject* c : o.children()) walk(*c);
  };
  walk(*mapGenerator::instance->MainMenuPanel);
  return out;
}

// What is wrong with the picture: a grid object under a bar element or outside the safe
// area (off the screen, under a notch or a home bar), a corner marker out of view. Empty
// when none.
std::string faults(const tp::Camera& camera) {
  const tp::Screen::Insets in = tp::Screen::safeInsets();
  const tp::Rect safe{in.left, in.bottom, float(tp::Screen::width()) - in.left - in.right,
                      float(tp::Screen::height()) - in.bottom - in.top};
  const auto elements = barElements();
  for (const char* tag : {"block", "floor", "floorColor"})
    for (tp::SceneObject* o : tp::findAllWithTag(tag)) {
      const auto* look = o->get<tp::MeshRenderer>();
      if (!look) continue;
      const tp::Rect cell = camera_fit::screenRectOf(camera, look->bounds());
      if (cell.x < safe.x - 0.5f || cell.y < safe.y - 0.5f || cell.x + cell.w > safe.x + safe.w + 0.5f ||
          cell.y + cell.h > safe.y + safe.h + 0.5f)
        return std::string(tag) + " outside the safe area at " + show(cell);
      for (const auto& [name, rect] : elements)
        if (overlap(cell, rect)) return name + " " + show(rect) + " over a " + tag + " at " + show(cell);
    }
  for (tp::SceneObject* m : tp::findAllWithTag("transpHelper"))
    if (!camera.sees(m->get<tp::MeshRenderer>()->bounds())) return "a corner marker out of view";
  return {};
}

struct Shape {
  const char* name;
  int width, height;
};

class CameraClearOfUi : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    tp::installPrefs(tp::PrefStore::openInMemory());
    tp::prefs().setInt("LVL", GetParam());
    tp::Random::seed(6);
  }
  void open(const Shape& s) {
    tp::Screen::setSize(s.width, s.height);
    w_.world.registerScene("Gameplay", [](tp::World& world) { buildMazeScene(world, {}); });
    w_.world.loadSceneNow("Gameplay");
    w_.world.runFrames(600);  // the level's own fit has risen to its height
  }
  tp::Camera& camera() { return *mapGenerator::instance->MC; }
  // Lowers the camera towards the grid by a share of its height above it, and says what
  // goes wrong there (the fit keeps a hairline of ground around the walls, so a few
  // percent lower may still be clear); the camera goes back.
  std::string faultsCloser(float share) {
    tp::SceneObject& rig = camera().object();
    const tp::Vec3 at = rig.position();
    const float top = mapGenerator::instance->gridBounds().max().y;
    rig.setPosition({at.x, top + (at.y - top) * (1 - share), at.z});
    std::string why = faults(camera());
    rig.setPosition(at);
    return why;
  }

  ScreenSize restore_;
  maze_test::MazeWorld w_;
};

const Shape kShapes[] = {
    {"phone portrait", 540, 960},   {"window 800x900", 800, 900},   {"landscape", 1400, 800},
    {"small window", 600, 500},     {"phone 390x844", 390, 844},     {"phone landscape", 844, 390},
    {"very wide", 2000, 600},       {"very tall", 500, 1400},        {"square", 900, 900},
};

TEST_P(CameraClearOfUi, TheLevelsOwnFitShowsTheGridClearOfTheBarsAtEveryShape) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    open(s);
    EXPECT_EQ(faults(camera()), "");
    EXPECT_NE(faultsCloser(0.1f), "") << "no higher than it needs";
  }
}

// A phone's notch and home bar (3 pixels a point), upright and on its side.
TEST_P(CameraClearOfUi, OnAPhoneTheGridKeepsClearOfTheNotchAndTheHomeBar) {
  for (const Shape& s : {Shape{"phone upright", 1170, 2532}, Shape{"phone on its side", 2532, 1170}}) {
    SCOPED_TRACE(s.name);
    tp::Screen::setSafeInsets({0, 102, 0, 141});
    open(s);
    EXPECT_EQ(faults(camera()), "");
  }
}

// A level opens framed at once, and so does the next one after NEXT LEVEL: the camera's
// rise to its height is over within a third of a second, the grid then clear and still.
TEST_P(CameraClearOfUi, ANewLevelSettlesOnItsFramingAtOnce) {
  constexpr int kMostFrames = 20;  // a third of a second at 60 frames a second
  for (const Shape& s : {Shape{"phone upright", 780, 1688}, Shape{"phone on its side", 1688, 780}}) {
    SCOPED_TRACE(s.name);
    tp::Screen::setSize(s.width, s.height);
    tp::Screen::setSafeInsets({0, 68, 0, 94});
    w_.world.registerScene("Gameplay", [](tp::World& world) { buildMazeScene(world, {}); });
    w_.world.loadSceneNow("Gameplay");
    for (const char* when : {"the level opened", "after NEXT LEVEL"}) {
      SCOPED_TRACE(when);
      if (std::string(when) == "after NEXT LEVEL") {
        mapGenerator::instance->GoToNextLevel();
        w_.world.frame();  // the scene is loaded anew at the end of the frame
      }
      w_.world.runFrames(kMostFrames);
      const float settled = camera().object().position().y;
      EXPECT_EQ(faults(camera()), "");
      w_.world.runFrames(120);
      EXPECT_EQ(camera().object().position().y, settled) << "still rising after a third of a second";
    }
  }
}

TEST_P(CameraClearOfUi, AResizedWindowFramesTheGridClearOfTheBarsAgain) {
  open(kShapes[0]);
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    tp::Screen::setSize(s.width, s.height);
    w_.world.frame();
    EXPECT_EQ(faults(camera()), "");
    EXPECT_NE(faultsCloser(0.1f), "") << "no higher than it needs";
  }
}

TEST_P(CameraClearOfUi, ABarLaidOutAnewIsFollowedAtOnce) {
  open(kShapes[1]);
  // Moved down and grown, as a phone's safe area and bigger touch targets would have it.
  for (tp::SceneObject* element : mapGenerator::instance->MainMenuPanel->children()) {
    auto* rect = element->get<tp::UiRect>();
    if (!rect || rect->anchorMin.y != 1) continue;
    rect->anchoredPosition.y -= 120;
    rect->sizeDelta = rect->sizeDelta * 1.25f;
  }
  EXPECT_NE(faults(camera()), "") << "the moved bar covers the grid until the refit";
  w_.world.frame();
  EXPECT_EQ(faults(camera()), "");
}

// The first run's "Swipe to roll!" bubble covers neither a colour cell nor a wall, nor the bars.
TEST(SwipeBubble, StandsClearOfTheGridAndTheBarsAtEveryShape) {
  ScreenSize restore;
  int seen = 0;
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    tp::Screen::setSize(s.width, s.height);
    // The bubble shows over one wall of the very first level, when the walk left a wall there.
    for (std::uint64_t seed = 1; seed < 40; ++seed) {
      tp::installPrefs(tp::PrefStore::openInMemory());
      tp::Random::seed(seed);
      maze_test::MazeWorld w;
      w.world.registerScene("Gameplay", [](tp::World& world) { buildMazeScene(world, {}); });
      w.world.loadSceneNow("Gameplay");
      w.world.runFrames(300);
      tp::SceneObject* bubble = w.world.find("Interface")->findChild("SwipeHint");
      if (!bubble->activeInHierarchy()) continue;
      ++seen;
      const tp::Rect box = bubble->get<tp::UiRect>()->screenRect();
      const tp::Camera& camera = *mapGenerator::instance->MC;
      const tp::Rect screen{0, 0, float(s.width), float(s.height)};
      EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= screen.w && box.y + box.h <= screen.h) << show(box);
      for (const char* tag : {"block", "floorColor"})
        for (tp::SceneObject* o : tp::findAllWithTag(tag))
          EXPECT_FALSE(overlap(box, camera_fit::screenRectOf(camera, o->get<tp::MeshRenderer>()->bounds())))
              << "over a " << tag << ": " << show(box);
      for (const auto& [name, rect] : barElements()) EXPECT_FALSE(overlap(box, rect)) << "over " << name;
      break;
    }
  }
  EXPECT_EQ(seen, static_cast<int>(std::size(kShapes))) << "the bubble showed at every shape";
}

TEST(LargestFreeRect, TakesTheRoomWhereContentOfTheAspectShowsLargest) {
  const tp::Rect screen{0, 0, 100, 100};
  const tp::Rect topLeft{0, 80, 30, 20}, topRight{70, 80, 30, 20};
  struct Case {
    const char* name;
    std::vector<tp::Rect> taken;
    float aspect;
    tp::Rect expected;
  };
  const Case cases[] = {
      {"nothing taken", {}, 1, screen},
      {"a bar across the top", {{0, 80, 100, 20}}, 1, {0, 0, 100, 80}},
      {"tall content between two corners", {topLeft, topRight}, 0.5f, {30, 0, 40, 100}},
      {"wide content under two corners", {topLeft, topRight}, 2, {0, 0, 100, 80}},
      {"an element reaching off the screen", {{-50, -50, 150, 60}}, 1, {0, 10, 100, 90}},
      {"bars at both ends and a button between", {{0, 90, 100, 10}, {0, 0, 100, 10}, {45, 10, 10, 10}}, 1,
       {0, 20, 100, 70}},
      {"nothing free", {{-1, -1, 102, 102}}, 1, screen},
  };
  for (const Case& c : cases)
    EXPECT_EQ(camera_fit::largestFreeRect(screen, c.taken, c.aspect), c.expected)
        << c.name << ": " << show(camera_fit::largestFreeRect(screen, c.taken, c.aspect));

  // A wide screen with a button at the bottom's middle: beside the button the content
  // could be a tenth taller, but off to one side; over it, it stands in the middle.
  const tp::Rect wide{0, 0, 200, 100};
  const std::vector<tp::Rect> phoneBars{{0, 80, 30, 20}, {170, 80, 30, 20}, {90, 0, 20, 10}};
  EXPECT_EQ(camera_fit::largestFreeRect(wide, phoneBars, 0.5f), (tp::Rect{30, 10, 140, 90}));
  // Far smaller over a taller button, a room beside it wins: the one nearer the middle.
  const std::vector<tp::Rect> tallButton{{0, 80, 30, 20}, {170, 80, 30, 20}, {95, 0, 20, 40}};
  EXPECT_EQ(camera_fit::largestFreeRect(wide, tallButton, 0.5f), (tp::Rect{30, 0, 65, 100}));
}

INSTANTIATE_TEST_SUITE_P(Levels, CameraClearOfUi, ::testing::Values(1, 60),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
