/*
 * Checks how the maze scene comes back after a level change, a return home and a repeat. The
 * fixture registers its builder under "Gameplay", so a reload that the controller asks for runs
 * the builder again and points scene_ and label_ at the new objects. The stored level number and
 * points live in the preferences, which outlast a reload, and the tests compare them with what the
 * rebuilt scene shows.
 */
#include <gtest/gtest.h>

#include "core/core.h"
#include "maze/color_floor_controller.h"
#include "maze_fixture.h"
#include "platform/ui/ui_text.h"

namespace {

// The maze scene registered under its name, so that a level change reloads it.
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    tp::installPrefs(tp::PrefStore::openInMemory());
    Core::InitStoredSettings();
    // The fixed seed gives the same maze on every run, so the colour cells counted later do not
    // vary.
    tp::Random::seed(4);
    world_.registerScene("Gameplay", [this](tp::World& w) {
      scene_ = maze_test::buildMazeScene(w);
      scene_.generator->connect(scene_.colorTemplate->add<colorFloorController>());
      label_ = &w.create("LevelLabel").add<tp::UiText>();
      scene_.generator->levelLbl = label_;
      scene_.generator->panelCompleted = &w.create("Completed");
    });
    world_.loadSceneNow("Gameplay");
    world_.frame();
  }
  // Looked up through scene_ on each call, because a reload replaces the generator and a reference
  // kept from before would point at the old one.
  mapGenerator& g() { return *scene_.generator; }

  tp::World world_;
  maze_test::MazeScene scene_;
  tp::UiText* label_ = nullptr;
};

TEST_F(Navigation, NextLevelStoresTheNumberAndReloadsTheScene) {
  tp::prefs().setInt("LVL", 9);
  tp::prefs().setInt("POINTS", 120);
  // SetUp has already loaded the scene, so only the difference from this count shows the reload.
  const int loads = world_.sceneLoads();
  g().GoToNextLevel();
  EXPECT_FALSE(g().panelCompleted->activeSelf());
  EXPECT_EQ(tp::prefs().getInt("LVL"), 10);
  world_.frame();  // the reload happens at the end of this frame
  world_.frame();  // the new controller starts
  EXPECT_EQ(world_.sceneLoads(), loads + 1);
  EXPECT_EQ(mapGenerator::instance, &g());
  EXPECT_EQ(label_->text, "10");
  EXPECT_EQ(g().sizeX, 11);
  EXPECT_EQ(tp::prefs().getInt("POINTS"), 120);
}

TEST_F(Navigation, HomeReloadsTheSameLevelNumber) {
  tp::prefs().setInt("LVL", 4);
  const int loads = world_.sceneLoads();
  g().GoToHome();
  world_.runFrames(2);
  EXPECT_EQ(world_.sceneLoads(), loads + 1);
  EXPECT_EQ(tp::prefs().getInt("LVL"), 4);
  EXPECT_EQ(label_->text, "4");
}

TEST_F(Navigation, RepeatLevelRestoresTheColourCellsAndTheStart) {
  const int colourCells = maze_test::countTagged(world_, "floorColor");
  ASSERT_GT(colourCells, 3);
  std::vector<tp::Vec3> places;
  for (tp::SceneObject* c : world_.findAllWithTag("floorColor")) places.push_back(c->position());
  g().StartGameControls();
  scene_.input->Move(int(Direction::Right));
  // If the ball is still gliding right, this swipe is kept until it stops.
  scene_.input->Move(int(Direction::Down));
  int touched = 0;
  for (tp::SceneObject* c : world_.findAllWithTag("floorColor")) {
    if (touched == 3) break;
    c->get<colorFloorController>()->contactBegin(*g().player);
    ++touched;
  }
  world_.runFrames(90);
  ASSERT_EQ(maze_test::countTagged(world_, "floorColor"), colourCells - 3);
  // Kept because the repeat sets dr to None.
  const Direction last = scene_.input->dr;
  scene_.input->WaitingMap = true;  // the level ended: the ball stops where it is
  world_.frame();

  g().RepeatLevel();
  world_.frame();
  EXPECT_EQ(maze_test::countTagged(world_, "floorColor"), colourCells);
  std::vector<tp::Vec3> restored;
  for (tp::SceneObject* c : world_.findAllWithTag("floorColor")) {
    restored.push_back(c->position());
    EXPECT_EQ(c->parent(), scene_.mainBlock);
  }
  EXPECT_EQ(restored, places);
  EXPECT_EQ(g().player->position(), tp::Vec3(1, -0.35f, 1));
  EXPECT_EQ(scene_.input->dr, Direction::None);
  EXPECT_EQ(scene_.input->MyPaths, (std::vector<tp::Vec3>{{1, 0, 1}}));

  scene_.input->canMove = true;  // as the scene's release does
  scene_.input->WaitingMap = false;
  // A swipe in the direction of the last accepted one is dropped, so this one counts only if the
  // repeat really cleared dr.
  scene_.input->Move(int(last));
  EXPECT_EQ(scene_.input->dr, last);
}

}  // namespace
