/*
 * Runs particle bursts, trails and an animator through worlds stepped by hand and checks what they
 * hold after a given number of frames. A frame is a sixtieth of a second of game time, so the
 * frame counts stand for lifetimes, fades and turns. The time scale stretches or stops that time,
 * while changes made directly to an object or component are in place before the next step.
 */
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/render/animator.h"
#include "platform/render/particle_burst.h"
#include "platform/render/trail.h"

namespace {

using tp::Color;
using tp::Vec3;

TEST(ParticleBurst, CloneBurstsInTheColourSetBeforeCloning) {
  tp::World world;
  tp::SceneObject& effect = world.create("Effect");
  // Switched off before the burst is added, because a burst plays as soon as it is added to an
  // active object.
  effect.setActive(false);
  auto& templ = effect.add<tp::ParticleBurst>();
  templ.count = 30;
  EXPECT_FALSE(templ.isPlaying()) << "an inactive template does not play";

  templ.startColor = Color(0.9f, 0.3f, 0.5f);
  // No frame runs between cloning and the checks, so the burst must have started within
  // instantiate, and its particles have not yet moved from {4, 0, 2}.
  tp::SceneObject& clone = world.instantiate(effect, Vec3{4, 0, 2}, tp::Quat::identity());
  auto* burst = clone.get<tp::ParticleBurst>();
  ASSERT_TRUE(burst);
  ASSERT_EQ(burst->particles().size(), 30u);
  for (const auto& p : burst->particles()) {
    EXPECT_EQ(p.position, (Vec3{4, 0, 2})) << "particles start where the clone was placed";
    // A common brightness factor cancels out in the ratio, so red over green stays 3 for each
    // particle.
    EXPECT_NEAR(p.color.r / p.color.g, 0.9f / 0.3f, 1e-3f) << "brightness varies, hue does not";
  }
  EXPECT_FALSE(templ.isPlaying());
}

TEST(ParticleBurst, FliesFallsAndEndsOnGameTime) {
  tp::World world;
  tp::SceneObject& o = world.create("Burst");
  o.setPosition({0, 5, 0});
  auto& burst = o.add<tp::ParticleBurst>();  // plays at once: the object is active
  burst.lifetime = 1.0f;
  burst.upwardBias = 0;
  ASSERT_TRUE(burst.isPlaying());

  // Frames still run at time scale 0, but game time stands still, so the particles must not move
  // at all.
  world.setTimeScale(0);
  world.runFrames(30);
  for (const auto& p : burst.particles()) EXPECT_EQ(p.position, (Vec3{0, 5, 0})) << "a paused game holds them";

  world.setTimeScale(1);
  world.runFrames(20);
  float spread = 0, meanVy = 0;
  for (const auto& p : burst.particles()) {
    spread = std::max(spread, tp::distance(p.position, {0, 5, 0}));
    // The mean is used because single particles may still be rising. With no particles it would
    // stay 0 and fail the check below.
    meanVy += p.velocity.y / static_cast<float>(burst.particles().size());
  }
  EXPECT_GT(spread, 0.3f);
  EXPECT_LT(meanVy, 0.0f) << "gravity pulls them down";

  // The 30 paused frames do not count: the burst has had 20 + 45 = 65 frames, about 1.08 seconds,
  // against a lifetime of 1.
  world.runFrames(45);  // past the longest lifetime
  EXPECT_FALSE(burst.isPlaying());
  burst.play();
  EXPECT_TRUE(burst.isPlaying());
}

TEST(Trail, LaysPointsWhileEmittingAndForgetsThem) {
  tp::World world;
  tp::SceneObject& ball = world.create("Ball");
  auto& trail = ball.add<tp::Trail>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.1f;
  for (int i = 0; i < 10; ++i) {
    ball.setPosition({0.2f * static_cast<float>(i), 0, 0});
    world.runFrames(1);
  }
  // Each step of 0.2 is longer than minVertexDistance, so each frame lays a point. Ten frames take
  // about 0.17 seconds, less than the 0.5 a point lives, so none has gone yet.
  EXPECT_EQ(trail.points().size(), 10u);

  trail.emitting = false;
  for (int i = 10; i < 15; ++i) {
    ball.setPosition({0.2f * static_cast<float>(i), 0, 0});
    world.runFrames(1);
  }
  EXPECT_LE(trail.points().size(), 10u) << "no new points while switched off";
  // 40 frames are about 0.67 seconds, so even the newest point has outlived its 0.5.
  world.runFrames(40);
  EXPECT_TRUE(trail.points().empty()) << "points live `time` seconds";

  trail.emitting = true;
  ball.setPosition({5, 0, 0});
  world.runFrames(1);
  // The ball jumped from 2.8 to 5 between frames, yet only one point is laid: the trail starts
  // anew where the ball is and does not bridge the gap.
  ASSERT_EQ(trail.points().size(), 1u);
  trail.clear();
  EXPECT_TRUE(trail.points().empty());
  // Fading: full colour and width at the head, nothing at the end of its time.
  trail.startColor = Color(1, 0.5f, 0.2f, 0.8f);
  // The argument is a point's age in seconds, not its index. Alpha starts from the colour's own
  // 0.8 and reaches 0 at `time`.
  EXPECT_FLOAT_EQ(trail.colorAt(0).a, 0.8f);
  EXPECT_FLOAT_EQ(trail.colorAt(trail.time).a, 0.0f);
  EXPECT_FLOAT_EQ(trail.widthAt(0), trail.width);
  EXPECT_LT(trail.widthAt(trail.time * 0.75f), trail.width);
}

TEST(Trail, StandingStillAddsNoPoints) {
  tp::World world;
  tp::SceneObject& ball = world.create("Ball");
  auto& trail = ball.add<tp::Trail>();
  world.runFrames(100);
  // After the first point the ball never gets minVertexDistance away from it, however long the
  // world runs.
  EXPECT_LE(trail.points().size(), 1u);
}

class AnimatorTest : public ::testing::Test {
 protected:
  // The rest pose is set before the first frame, and later motions are measured from it. No state
  // is played here, so the first one added, Flying, is the current one. Blending is off so that
  // tests see a state's full motion at once.
  AnimatorTest() {
    body.setLocalPosition({0, 1, 0});
    animator.addState({"Flying", tp::Motion::None})
        .addState({"Run", tp::Motion::Hop, 2.0f, 0.3f})
        .addState({"Spin", tp::Motion::Spin, 0.5f, 0, Vec3::up()});
    animator.blendSeconds = 0;
    world.runFrames(1);
  }
  // The order of these members matters: body is created in world and animator is added to body
  // while they are initialised, before the constructor's own code runs.
  tp::World world;
  tp::SceneObject& body = world.create("Body");
  tp::Animator& animator = body.add<tp::Animator>();
};

TEST_F(AnimatorTest, SwitchesByNameOverTheRestPose) {
  EXPECT_EQ(animator.currentState(), "Flying");
  animator.play("Run");
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    world.runFrames(1);
    // Playing the state that is already current must leave its phase alone. If each call restarted
    // the hop, the body would stay near its rest height and never reach 0.3.
    animator.play("Run");  // asked every frame while moving, as a game does
    highest = std::max(highest, body.localPosition().y - 1);
  }
  EXPECT_NEAR(highest, 0.3f, 0.03f) << "hops up to its amount over the rest height, without restarting";

  animator.setState("Flying");
  // The pose is written when a frame runs, so one is needed after the switch before the body is
  // back at rest.
  world.runFrames(1);
  EXPECT_EQ(body.localPosition(), (Vec3{0, 1, 0}));
  EXPECT_EQ(body.localScale(), Vec3::one());

  animator.play("Dance");
  EXPECT_EQ(animator.currentState(), "Flying") << "an unknown state changes nothing";
}

TEST_F(AnimatorTest, SpinTurnsAboutTheAxisOnGameTime) {
  animator.play("Spin");
  world.runFrames(30);  // half a second at half a turn per second: a quarter turn
  EXPECT_NEAR(tp::angleBetween(body.localRotation(), tp::Quat::identity()), 90.0f, 2.0f);
  // Turning about the up axis keeps forward level, which tells this spin from a turn of the same
  // angle about another axis.
  EXPECT_NEAR((body.localRotation() * Vec3::forward()).y, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, BlendsIntoTheNewState) {
  animator.blendSeconds = 0.5f;
  animator.play("Spin");
  // Three frames are 0.05 seconds, a tenth of the blend. At full speed the body would have turned
  // 0.5 * 360 * 3 / 60 = 9 degrees, so the angle must lie between 0 and 9.
  world.runFrames(3);
  float blended = tp::angleBetween(body.localRotation(), tp::Quat::identity());
  EXPECT_GT(blended, 0.0f);
  EXPECT_LT(blended, 0.5f * 360 * 3 / 60.0f) << "eases in rather than jumping to full speed";
}

}  // namespace
