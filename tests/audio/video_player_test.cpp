// The video player: frames on time, looping, clocks, and the clip switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/video_player.h"
#include "platform/engine/world.h"

namespace {

using tp::VideoClip;
using tp::VideoPlayer;

// Frame k paints every pixel with red = k / 255, and counts the paintings.
struct NumberedClip {
  // Shared by all clips made from this object, so a test that needs a separate count uses a second
  // NumberedClip.
  int paints = 0;
  tp::VideoClipPtr clip(int frames, float rate) {
    // The painter holds a pointer to this object and must not be called once the object is gone.
    return std::make_shared<VideoClip>("numbers", frames, rate, [this](int k, tp::Texture& t) {
      ++paints;
      t.fill(tp::Color(k / 255.0f, 0, 0));
    });
  }
};

// Adding 0.5 rounds to the nearest number. Without it, a red value that comes back as 2.9999 would
// read as frame 2 instead of 3.
int shownFrame(const tp::Texture& t) { return static_cast<int>(t.pixel(1, 1).r * 255.0f + 0.5f); }

// Gives each test an active object whose player draws to a 4 x 4 screen. Members are built in the
// order written, and that order matters: the object needs the world, and the player needs the
// object.
class VideoPlayerTest : public ::testing::Test {
 protected:
  tp::World world;
  NumberedClip numbers;
  tp::TexturePtr screen = std::make_shared<tp::Texture>(4, 4, tp::Color::black());
  tp::SceneObject& object = world.create("preview");
  VideoPlayer& player = object.add<VideoPlayer>();
  void SetUp() override { player.targetTexture = screen; }
};

TEST_F(VideoPlayerTest, AdvancesFramesOnTimeAndLoops) {
  player.setClip(numbers.clip(5, 10.0f));  // 0.5 s
  EXPECT_TRUE(player.isPlaying()) << "active with playOnAwake: a new clip plays at once";
  EXPECT_EQ(shownFrame(*screen), 0);
  struct Step {
    int framesAt60;  // frames of 1/60 s since the clip was given
    int shown;
  };
  // At 10 frames per second a clip frame lasts six world frames. So 5 still shows frame 0, 6 shows
  // frame 1, and 30 is the full length of five frames and wraps to 0.
  const std::vector<Step> steps{{5, 0}, {6, 1}, {17, 2}, {18, 3}, {29, 4}, {30, 0}, {36, 1}, {60, 0}, {66, 1}};
  int ran = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.framesAt60);
    // The table holds totals, so only the difference is run: from 6 to 17 that is 11 frames.
    world.runFrames(s.framesAt60 - ran);
    ran = s.framesAt60;
    EXPECT_EQ(player.frame(), s.shown);
    EXPECT_EQ(shownFrame(*screen), s.shown);
  }
  EXPECT_EQ(numbers.paints, 5) << "each frame is painted once, then copied when it comes round again";
}

TEST_F(VideoPlayerTest, WithoutLoopingHoldsTheLastFrameAndPlayStartsOver) {
  player.isLooping = false;
  player.setClip(numbers.clip(3, 10.0f));
  // 40 frames are about 0.67 s, well past the clip's 0.3 s.
  world.runFrames(40);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(shownFrame(*screen), 2);
  player.play();
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(shownFrame(*screen), 0);
}

TEST_F(VideoPlayerTest, RunsOnTheChosenClock) {
  struct Case {
    tp::VideoClock clock;
    float timeScale;
    int expectedFrame;  // after 0.5 real seconds at 10 frames per second
  };
  // Thirty world frames are 0.5 s. Real ignores the time scale and reaches frame 5 at 0 as well as
  // at 3.5. Game multiplies by it: 0.5 * 0.5 s = 0.25 s, which is frame 2. RealWhileRunning
  // ignores the speed but stands still at scale 0.
  for (const Case& c : {Case{tp::VideoClock::Real, 0.0f, 5}, Case{tp::VideoClock::Real, 3.5f, 5},
                        Case{tp::VideoClock::Game, 0.0f, 0}, Case{tp::VideoClock::Game, 0.5f, 2},
                        Case{tp::VideoClock::RealWhileRunning, 3.5f, 5},
                        Case{tp::VideoClock::RealWhileRunning, 0.0f, 0}}) {
    SCOPED_TRACE(c.timeScale);
    world.setTimeScale(c.timeScale);
    player.clock = c.clock;
    // The player is reused from case to case. A new clip starts it at frame 0 again, so no time
    // carries over.
    player.setClip(numbers.clip(20, 10.0f));
    world.runFrames(30);
    EXPECT_EQ(shownFrame(*screen), c.expectedFrame);
  }
}

TEST_F(VideoPlayerTest, PauseHoldsAndStopRewinds) {
  player.setClip(numbers.clip(20, 10.0f));
  world.runFrames(12);
  player.pause();
  // Frame 2 was reached after 12 frames. The 30 paused ones must not count, so six more after
  // play() lead to frame 3, not to a fresh start.
  world.runFrames(30);
  EXPECT_EQ(player.frame(), 2);
  EXPECT_FALSE(player.isPlaying());
  player.play();
  world.runFrames(6);
  EXPECT_EQ(player.frame(), 3);
  player.stop();
  EXPECT_EQ(player.frame(), 0);
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, ANewClipStartsAtItsFirstFrameAndPlaysOn) {
  NumberedClip other;
  player.setClip(numbers.clip(20, 10.0f));
  world.runFrames(30);
  player.setClip(other.clip(20, 10.0f));
  EXPECT_EQ(player.frame(), 0);
  // No world frame has run since the switch, so setClip itself paints the first frame.
  EXPECT_EQ(other.paints, 1);
  world.runFrames(6);
  EXPECT_EQ(shownFrame(*screen), 1);

  player.playOnAwake = false;
  player.stop();
  // The first frame of the new clip is shown even though nothing plays. A running player would be
  // at frame 2 after the 12 frames below.
  player.setClip(numbers.clip(20, 10.0f));
  world.runFrames(12);
  EXPECT_FALSE(player.isPlaying()) << "a stopped player without playOnAwake waits for play()";
  EXPECT_EQ(shownFrame(*screen), 0);
}

TEST_F(VideoPlayerTest, DeactivationStopsAndActivationStartsAgain) {
  player.setClip(numbers.clip(20, 10.0f));
  world.runFrames(30);
  object.setActive(false);
  EXPECT_FALSE(player.isPlaying());
  world.runFrames(30);
  // The clip was at frame 5 when the object was switched off. Activation starts it from frame 0
  // rather than resuming there.
  object.setActive(true);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(shownFrame(*screen), 0);
  world.runFrames(6);
  EXPECT_EQ(shownFrame(*screen), 1);
}

TEST(VideoClip, PreRenderedFramesAreScaledOntoTheTarget) {
  auto frame = std::make_shared<tp::Texture>(2, 2, tp::Color::black());
  frame->setPixel(1, 0, tp::Color::white());  // bottom right
  // The null entry is left out, so the clip counts one frame.
  const tp::VideoClipPtr clip = VideoClip::fromFrames("still", 1.0f, {frame, nullptr});
  EXPECT_EQ(clip->frameCount(), 1);
  // Green appears nowhere in the source frame, so a pixel that paint() misses shows up in the
  // comparison.
  tp::Texture target(4, 4, tp::Color(0, 1, 0));
  const auto version = target.version();
  clip->paint(0, target);
  EXPECT_GT(target.version(), version);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      // Each source pixel covers a 2 x 2 block of the target. The white one at (1, 0) fills x 2 to
      // 3 and y 0 to 1, with y counted from the bottom.
      EXPECT_EQ(target.pixel(x, y), (x >= 2 && y < 2) ? tp::Color::white() : tp::Color::black());
    }
}

}  // namespace
