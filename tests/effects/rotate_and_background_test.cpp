/*
 * Checks two effects in worlds that need no window: Rotate's turn over a known span of game time,
 * and the background BackColorChangeScript picks when a scene loads. Backdrop registers a scene
 * whose builder makes the image and script anew at each load, so its pointers refer to the latest
 * scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/back_color_change_script.h"
#include "effects/rotate.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"

namespace {

// fmod keeps the sign of its input, hence the second pass: -30 stays -30, becomes 330 and stays
// 330, while 390 gives 30, 390, then 30.
float wrapped(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

TEST(Rotate, SpinsAboutTheVerticalAt100DegreesPerGameSecondKeepingItsTilt) {
  tp::World world;
  tp::SceneObject& o = world.create("Preview");
  o.setEulerAngles({20, 30, 0});
  o.add<Rotate>();
  world.setTimeScale(2);
  world.runFrames(30);  // 0.5 real seconds, 1 game second
  const tp::Vec3 angles = o.eulerAngles();
  EXPECT_NEAR(angles.x, 20, 0.01f);
  // One game second at 100 degrees per second takes the starting 30 to 130.
  EXPECT_NEAR(wrapped(angles.y), 130, 0.01f);
  EXPECT_NEAR(wrapped(angles.z), 0, 0.01f);
}

struct Backdrop {
  explicit Backdrop(int count) {
    // The textures are alike in size, so the tests tell them apart by pointer.
    for (int i = 0; i < count; ++i) backgrounds.push_back(std::make_shared<tp::Texture>(1, 1));
    world.registerScene("Menu", [this](tp::World& w) {
      tp::SceneObject& o = w.create("Background");
      image = &o.add<tp::UiImage>();
      image->texture = original;
      script = &o.add<BackColorChangeScript>();
      script->MainImg = image;
      script->Backgrounds = backgrounds;
    });
  }
  std::vector<tp::TexturePtr> backgrounds;
  tp::TexturePtr original = std::make_shared<tp::Texture>(1, 1);
  tp::World world;
  tp::UiImage* image = nullptr;
  BackColorChangeScript* script = nullptr;
};

TEST(BackColorChangeScript, ShowsABackgroundDrawnFromAllOfThemAtEachLoad) {
  // A fixed seed makes the 30 draws the same in each run, so the check that every background came
  // up can't fail by chance.
  tp::Random::seed(3);
  Backdrop b(3);
  std::vector<int> seen(3);
  for (int load = 0; load < 30; ++load) {
    b.world.loadSceneNow("Menu");
    // The shared instance must move to the new scene's script after each load.
    ASSERT_EQ(BackColorChangeScript::instance, b.script);
    ASSERT_GE(b.script->rand, 0);
    ASSERT_LT(b.script->rand, 3);
    EXPECT_EQ(b.image->texture, b.backgrounds[static_cast<std::size_t>(b.script->rand)]);
    ++seen[static_cast<std::size_t>(b.script->rand)];
  }
  for (int n : seen) EXPECT_GT(n, 0);
}

TEST(BackColorChangeScript, OneBackgroundIsAlwaysShownAndNoneLeavesThePicture) {
  Backdrop one(1);
  for (int load = 0; load < 5; ++load) {
    one.world.loadSceneNow("Menu");
    EXPECT_EQ(one.image->texture, one.backgrounds[0]);
  }
  // With an empty list there is nothing to draw from, and the image must keep the texture the
  // builder gave it.
  Backdrop none(0);
  none.world.loadSceneNow("Menu");
  EXPECT_EQ(none.image->texture, none.original);
}

}  // namespace
