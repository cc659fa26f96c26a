/*
 * Checks how the maze camera centres over the grid and climbs, one step a frame, until the two
 * corner markers are in view. The fixture builds a level with a camera looking straight down, and
 * the tests step frames and compare heights. Visibility comes from the renderer's last frame, so a
 * frame must run between moving the camera and asking what it saw.
 */
#include <gtest/gtest.h>

#include "core/core.h"
#include "maze_fixture.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/renderer.h"

namespace {

// A generated level under a camera that looks straight down (screen up is world -x).
class CameraFit : public ::testing::Test {
 protected:
  void start(int level, float height) {
    tp::installPrefs(tp::PrefStore::openInMemory());
    Core::InitStoredSettings();
    // The level is stored before the first frame, because the generator reads it when it starts in
    // that frame.
    tp::prefs().setInt("LVL", level);
    tp::Random::seed(8);
    world_.addSystem<tp::Renderer>(tp::RendererOptions{.headless = true});
    camera_ = &world_.create("Camera");
    camera_->add<tp::Camera>().fieldOfView = 50;
    // The x and z are far off the grid, so a centred camera can only be the work of the fit.
    camera_->setPosition({-20, height, 30});
    camera_->setRotation(tp::Quat::lookRotation({0, -1, 0}, {-1, 0, 0}));
    scene_ = maze_test::buildMazeScene(world_);
    scene_.generator->MC = camera_->get<tp::Camera>();
    scene_.generator->transpHelperCube->add<tp::MeshRenderer>(tp::meshes::roundedBox(),
                                                              tp::makeMaterial(tp::Color(1, 1, 1, 0.2f)));
    world_.frame();
  }

  tp::LogCapture log_;
  tp::World world_;
  tp::SceneObject* camera_ = nullptr;
  maze_test::MazeScene scene_;
};

TEST_F(CameraFit, CentresOverTheGridAndRisesUntilBothMarkersShow) {
  start(1, 3);
  // The centre is half the last index on each axis: (10 - 1) / 2 = 4.5 and (8 - 1) / 2 = 3.5.
  EXPECT_FLOAT_EQ(camera_->position().x, 4.5f);
  EXPECT_FLOAT_EQ(camera_->position().z, 3.5f);
  auto markers = world_.findAllWithTag("transpHelper");
  ASSERT_EQ(markers.size(), 2u);
  // The markers stand 1.5 outside the corner cells, so at x they are at 0 - 1.5 and 9 + 1.5.
  EXPECT_EQ(markers[0]->position(), tp::Vec3(-1.5f, 0, -1.5f));
  EXPECT_EQ(markers[1]->position(), tp::Vec3(10.5f, 0, 8.5f));
  EXPECT_EQ(markers[0]->parent(), scene_.mainBlock);

  const float first = camera_->position().y;
  EXPECT_NEAR(first, 3 + 5.0f / 60, 1e-4f);  // one step of camSpeed x frame time
  world_.runFrames(600);
  const float top = camera_->position().y;
  EXPECT_GT(top, 8.0f);
  for (tp::SceneObject* m : markers) EXPECT_TRUE(m->get<tp::MeshRenderer>()->wasVisible());
  world_.runFrames(60);
  EXPECT_EQ(camera_->position().y, top);  // it stopped, and never goes down
  // One step lower and a marker would be out of view.
  camera_->translate({0, -5.0f / 60 - 0.01f, 0});
  world_.frame();
  EXPECT_FALSE(markers[0]->get<tp::MeshRenderer>()->wasVisible() && markers[1]->get<tp::MeshRenderer>()->wasVisible());
}

TEST_F(CameraFit, ACameraThatSeesEverythingStillRisesOnce) {
  start(60, 80);
  EXPECT_FLOAT_EQ(camera_->position().x, 7.5f);
  EXPECT_FLOAT_EQ(camera_->position().z, 7.0f);
  world_.runFrames(5);
  // From height 80 both markers are in view at once, yet one step of 5 / 60 is still taken. The
  // log line counts the passes of that loop.
  EXPECT_NEAR(camera_->position().y, 80 + 5.0f / 60, 1e-3f);
  EXPECT_EQ(log_.count("IN WHILE"), 1);
}

TEST_F(CameraFit, ARemovedMarkerEndsTheFit) {
  start(1, 2);
  world_.runFrames(3);
  // At height 2 the fit still has far to climb, so a height that stays put from here on is due to
  // the missing marker.
  tp::destroy(*world_.findAllWithTag("transpHelper")[1]);
  world_.runFrames(2);
  const float stopped = camera_->position().y;
  world_.runFrames(60);
  EXPECT_EQ(camera_->position().y, stopped);
}

}  // namespace
