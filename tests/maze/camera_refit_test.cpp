/*
 * Checks that resizing the window fits the camera to the grid again within one frame, up or down
 * as the new shape needs. The level's own slow climb is left to finish first, so its height can
 * serve as the reference for both window shapes.
 */
#include <gtest/gtest.h>

#include "maze/map_generator.h"
#include "maze_world.h"
#include "platform/engine/random.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "scenes/maze_scene.h"

namespace {

// Screen size is shared by the whole process, so the destructor puts back what the constructor
// read, even when an assertion ends the test early.
struct ScreenSize {
  ScreenSize() : width(tp::Screen::width()), height(tp::Screen::height()) {}
  ~ScreenSize() { tp::Screen::setSize(width, height); }
  int width, height;
};

bool bothMarkersSeen(const tp::Camera& camera) {
  int seen = 0;
  for (tp::SceneObject* m : tp::findAllWithTag("transpHelper"))
    if (camera.sees(m->get<tp::MeshRenderer>()->bounds())) ++seen;
  // Exactly two markers must be seen; if one is gone the answer is false.
  return seen == 2;
}

TEST(CameraRefit, AResizedWindowFramesTheGridAgainAtOnce) {
  ScreenSize restore;
  tp::installPrefs(tp::PrefStore::openInMemory());
  tp::Random::seed(4);
  maze_test::MazeWorld w;
  w.world.registerScene("Gameplay", [](tp::World& world) { buildMazeScene(world, {}); });
  w.world.loadSceneNow("Gameplay");
  w.world.runFrames(240);  // the level's own fit has risen to its height
  tp::Camera& camera = *mapGenerator::instance->MC;
  tp::SceneObject& rig = camera.object();
  const float fitted = rig.position().y;

  struct Case {
    const char* name;
    int width, height;
    bool higher;
  };
  for (const Case c : {Case{"a narrow window", 300, 960, true}, Case{"a wide window", 1600, 700, false}}) {
    SCOPED_TRACE(c.name);
    tp::Screen::setSize(c.width, c.height);
    w.world.frame();
    const float y = rig.position().y;
    EXPECT_EQ(y > fitted, c.higher);
    EXPECT_TRUE(bothMarkersSeen(camera)) << "the whole grid in view";
    // Moving down by 0.2 must lose a marker, which shows that the fit leaves little spare height.
    rig.setPosition({rig.position().x, y - 0.2f, rig.position().z});
    EXPECT_FALSE(bothMarkersSeen(camera)) << "and no higher than it needs";
    rig.setPosition({rig.position().x, y, rig.position().z});
  }
}

}  // namespace
