/*
 * Checks that the splash scene hands over to the gameplay scene once, after 2.5 s of game time.
 * Both scenes are registered before the splash is loaded, because the splash asks for the next one
 * by name.
 */
#include <gtest/gtest.h>

#include "core/splash_screen.h"
#include "platform/engine/world.h"

namespace {

TEST(Splash, LoadsGameplayTwoAndAHalfGameSecondsAfterItStarts) {
  tp::World world;
  int gameplayLoads = 0;
  world.registerScene("Splash", [](tp::World& w) { w.create("splash").add<SplashScreen>(); });
  world.registerScene("Gameplay", [&](tp::World& w) {
    ++gameplayLoads;
    w.create("game");
  });
  world.loadSceneNow("Splash");
  world.runFrames(149);  // start() runs in frame 1, so 2.5 s have passed at the end of frame 151
  EXPECT_EQ(world.activeScene(), "Splash");
  world.runFrames(2);
  EXPECT_EQ(world.activeScene(), "Gameplay");
  EXPECT_EQ(gameplayLoads, 1);
  EXPECT_EQ(world.find("splash"), nullptr);
  world.runFrames(300);
  EXPECT_EQ(gameplayLoads, 1) << "the splash is gone and does not load again";
}

TEST(Splash, FollowsGameTime) {
  tp::World world;
  world.registerScene("Splash", [](tp::World& w) { w.create("splash").add<SplashScreen>(); });
  world.registerScene("Gameplay", [](tp::World&) {});
  world.setTimeScale(0);
  world.loadSceneNow("Splash");
  // Ten seconds of frames at time scale 0 add no game time, so the splash has to stay.
  world.runFrames(600);
  EXPECT_EQ(world.activeScene(), "Splash");
}

}  // namespace
