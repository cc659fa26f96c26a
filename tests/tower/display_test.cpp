/*
 * Checks three small displays without the tower scene: a label that fades in game time, the turn
 * banner, and a background texture painted from two colours. The label and background fixtures
 * wire their components by hand in a bare world, and nothing there moves until a test steps
 * frames. The banner test needs no frame.
 */
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/ui/ui_raw_image.h"
#include "platform/ui/ui_text.h"
#include "tower/background_controller.h"
#include "tower/show_text_for_seconds.h"
#include "tower/turn_controller.h"

namespace {

class FloatingText : public ::testing::Test {
 public:
  void SetUp() override {
    world.setTimeScale(3.5f);
    tp::SceneObject& o = world.create("AddCoin");
    label = &o.add<tp::UiText>();
    label->color = tp::Color(0.9f, 0.6f, 0.1f, 1);
    fade = &o.add<showTextForSeconds>();
  }
  // Alpha after `gameSeconds` more of game time.
  float alphaAfter(float gameSeconds) {
    // The loop stops on the first frame at or past the target, so the alpha may be read up to a
    // frame late; the 0.04 tolerances below leave room for that. Successive calls add up.
    const double until = world.timeExact() + gameSeconds;
    while (world.timeExact() < until - 1e-9) world.frame();
    return label->color.a;
  }
  tp::World world;
  tp::UiText* label = nullptr;
  showTextForSeconds* fade = nullptr;
};

TEST_F(FloatingText, FadesInStaysAndFadesOut) {
  // The phases end at game seconds 2, 6 and 8, and the samples fall at 1, 2.1, 5.6, 7.1 and 8.05.
  // At 7.1 the fade-out has run 1.1 of its 2 seconds, hence 1 - 0.55 = 0.45.
  fade->ShowIt("+2", 2, 4, 2);
  EXPECT_EQ(label->text, "+2");
  EXPECT_EQ(label->color.a, 0);
  EXPECT_NEAR(alphaAfter(1), 0.5f, 0.04f);
  EXPECT_NEAR(alphaAfter(1.1f), 1, 1e-6f);
  EXPECT_NEAR(alphaAfter(3.5f), 1, 1e-6f);
  EXPECT_NEAR(alphaAfter(1.5f), 0.45f, 0.04f);
  EXPECT_NEAR(alphaAfter(0.95f), 0, 1e-6f);
  EXPECT_FLOAT_EQ(label->color.r, 0.9f);  // only the alpha moves
  // The whole effect lasts 8 game seconds, about 2.3 real seconds at the tower's speed.
  EXPECT_NEAR(world.realTime(), 8 / 3.5f, 0.1f);
}

TEST_F(FloatingText, ZeroFadeInStaysHiddenUntilTheFadeOutAndZeroFadeOutStaysShown) {
  fade->ShowIt("+2", 0, 1, 2);
  EXPECT_EQ(alphaAfter(0.9f), 0);
  // At 1.1 seconds the fade-out is 0.1 into its 2 seconds, so the alpha is about 0.95.
  EXPECT_GT(alphaAfter(0.2f), 0.9f);
  alphaAfter(2);  // that fade is over
  fade->ShowIt("+2", 0.5f, 1, 0);
  EXPECT_NEAR(alphaAfter(3), 1, 1e-6f);
}

TEST(TurnBanner, NamesThePlayer) {
  tp::World world;
  tp::SceneObject& o = world.create("Banner");
  auto& banner = o.add<turnController>();
  banner.turnLbl = &o.add<tp::UiText>();
  // No frame is run: the routine sets the text as soon as it is started.
  banner.startRoutine(banner.NextTurn(3));
  EXPECT_EQ(banner.turnLbl->text, "Player 3");
}

class Background : public ::testing::Test {
 public:
  void SetUp() override {
    tp::SceneObject& o = world.create("Background");
    img = &o.add<tp::UiRawImage>();
    bg = &o.add<backgroundController>();
    bg->img = img;
    world.frame();
  }
  tp::World world;
  tp::UiRawImage* img = nullptr;
  backgroundController* bg = nullptr;
};

TEST_F(Background, PaintsTheLowerAndUpperColoursAndRepaintsOnAChange) {
  bg->colorDown = tp::Color(1, 0, 0, 1);
  bg->colorUp = tp::Color(0, 0, 1, 1);
  world.frame();
  ASSERT_EQ(img->texture, bg->backgroundTexture);
  EXPECT_EQ(img->texture->width(), 1);
  EXPECT_EQ(img->texture->height(), 2);
  EXPECT_FALSE(img->texture->repeat);
  EXPECT_EQ(img->texture->pixel(0, 0), bg->colorDown);
  EXPECT_EQ(img->texture->pixel(0, 1), bg->colorUp);
  bg->colorUp = bg->colorDown;  // a flat background
  world.frame();
  EXPECT_EQ(img->texture->pixel(0, 1), img->texture->pixel(0, 0));
}

TEST_F(Background, ATinyChangeIsNotNoticed) {
  bg->colorUp = tp::Color(0.5f, 0.5f, 0.5f, 1);
  world.frame();
  const auto version = bg->backgroundTexture->version();
  // The step is measured against the last painted colour, and the texture's version rises only
  // when it is repainted.
  bg->colorUp.r += 0.000005f;
  world.frame();
  EXPECT_EQ(bg->backgroundTexture->version(), version);
  bg->colorUp.r += 0.001f;
  world.frame();
  EXPECT_GT(bg->backgroundTexture->version(), version);
}

}  // namespace
