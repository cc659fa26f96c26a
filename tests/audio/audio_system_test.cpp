// The device: opened through the dummy driver as CTest asks, a fallback when the asked
// driver does not exist, and silent running without any device.
#include <gtest/gtest.h>

#include "support/scoped_env.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "audio/audio_test_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace {

using audio_test::tone;
using tp::AudioSettings;
using tp::AudioSource;
using tp::AudioSystem;

using testing_support::ScopedEnv;

TEST(AudioSystem, FallsBackToTheDummyDriverWhenTheDeviceWillNotOpen) {
  // The variable and the log capture have to be in place before addSystem: by the time it returns,
  // the driver has been chosen and the fallback message logged.
  ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
  tp::LogCapture log;
  tp::World world;
  AudioSystem& audio = world.addSystem<AudioSystem>();
  EXPECT_TRUE(audio.deviceOpen());
  EXPECT_EQ(audio.driverName(), "dummy");
  EXPECT_TRUE(log.contains("trying the dummy driver"));
  AudioSource& source = world.create("speaker").add<AudioSource>();
  // The clip lasts 2 s and no frame is run, so its channel is still busy when it is counted.
  source.playOneShot(tone("pop", 2.0));
  EXPECT_EQ(audio.channelsPlaying(), 1);
}

TEST(AudioSystem, PlaysClipsConvertedToADeviceOfAnotherRate) {
  tp::World world;
  AudioSystem& audio = world.addSystem<AudioSystem>(AudioSettings{true, 22050, 4, 64});
  ASSERT_TRUE(audio.deviceOpen());
  AudioSource& source = world.create("speaker").add<AudioSource>();
  source.playOneShot(tone("pop", 2.0));
  // 88200 samples over two channels are 44100 frames. A stereo clip takes one playback channel,
  // just as the mono one does, hence two in all.
  source.playOneShot(tp::AudioClip::fromFloat("stereo", std::vector<float>(88200, 0.5f), 2));
  EXPECT_EQ(audio.channelsPlaying(), 2);
}

TEST(AudioSystem, RunsSilentWithoutADeviceAndStillKeepsTime) {
  struct Case {
    std::string why;
    bool openDevice;
    bool secondSystem;
  };
  for (const Case& c : {Case{"device off", false, false}, Case{"device held by another world", true, true}}) {
    SCOPED_TRACE(c.why);
    // Declared ahead of the second world and so destroyed after it: the first system keeps the
    // device for the whole case and gives it up before the next pass.
    std::optional<tp::World> holder;
    if (c.secondSystem) {
      holder.emplace();
      ASSERT_TRUE(holder->addSystem<AudioSystem>().deviceOpen());
    }
    tp::World world;
    AudioSystem& audio = world.addSystem<AudioSystem>(AudioSettings{c.openDevice});
    EXPECT_FALSE(audio.deviceOpen());
    EXPECT_EQ(audio.driverName(), "");
    AudioSource& source = world.create("speaker").add<AudioSource>();
    source.clip = tone("song", 1.0);
    source.play();
    // A play is counted even when no channel carries it.
    EXPECT_EQ(audio.timesPlayed("song"), 1);
    EXPECT_EQ(audio.channelsPlaying(), 0);
    // Ten frames of 0.05 s reach the middle of the 1 s clip. Eleven more make 1.05 s, one frame
    // past the end, so the result does not hang on the rounding of a sum near 1.
    world.runFrames(10, 0.05f);
    EXPECT_TRUE(source.isPlaying());
    world.runFrames(11, 0.05f);
    EXPECT_FALSE(source.isPlaying());
  }
}

// With no system in the world, the source has to count its time from the world's frames alone:
// playing at 0.5 s, finished by 1.05 s.
TEST(AudioSystem, SourcesKeepTimeWithNoAudioSystemAtAll) {
  tp::World world;
  AudioSource& source = world.create("speaker").add<AudioSource>();
  source.clip = tone("song", 1.0);
  source.play();
  world.runFrames(10, 0.05f);
  EXPECT_TRUE(source.isPlaying());
  world.runFrames(11, 0.05f);
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
