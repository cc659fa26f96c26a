// Sources in a running world: overlapping one-shots, music, muting, and stopping with
// their object. CTest runs these with SDL's dummy driver, so the mixer really plays.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/audio_test_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/world.h"

namespace {

using audio_test::tone;
using tp::AudioSource;
using tp::AudioSystem;

// Each test gets a fresh world with an audio system and one source on an object named speaker. The
// members are initialised in declaration order and each uses an earlier one, so world must stay
// first.
class AudioSourceTest : public ::testing::Test {
 protected:
  tp::World world;
  AudioSystem& audio = world.addSystem<AudioSystem>();
  tp::SceneObject& speaker = world.create("speaker");
  AudioSource& source = speaker.add<AudioSource>();

  // Seconds of world time, in frames of 1/20 s.
  void run(double seconds) { world.runFrames(static_cast<int>(seconds * 20 + 0.5), 0.05f); }
  // Mixer volume of the channels now playing.
  static std::vector<int> playingVolumes() {
    std::vector<int> v;
    // Passing -1 asks for the number of channels without changing it, and a volume of -1 likewise
    // only reads.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
      if (Mix_Playing(ch)) v.push_back(Mix_Volume(ch, -1));
    return v;
  }
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEndWithTheirClips) {
  // Without an open device the mixer counts below would mean nothing, so the test stops here.
  ASSERT_TRUE(audio.deviceOpen());
  source.playOneShot(tone("short", 0.3));
  source.playOneShot(tone("long", 5.0));
  source.playOneShot(tone("short", 0.3));
  EXPECT_EQ(source.soundsPlaying(), 3);
  EXPECT_EQ(audio.channelsPlaying(), 3);
  ASSERT_EQ(audio.playLog().size(), 3u);
  EXPECT_EQ(audio.timesPlayed("short"), 2);
  EXPECT_EQ(audio.playLog()[1].clip, "long");
  EXPECT_EQ(audio.playLog()[1].source, "speaker");
  EXPECT_FALSE(audio.playLog()[1].looping);

  // Ten frames of 0.05 s: both 0.3 s clips are over and the 5 s clip remains. The next run brings
  // the total to 5.5 s, past its end as well.
  run(0.5);
  EXPECT_EQ(source.soundsPlaying(), 1);
  EXPECT_TRUE(source.isPlaying());
  run(5.0);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, MusicPlaysUntilStoppedWhenLoopingAndToItsEndOtherwise) {
  source.clip = tone("song", 1.0);
  source.loop = true;
  source.play();
  // Three and a half rounds of a 1 s clip, so a source that failed to loop would have gone quiet
  // long before.
  run(3.5);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(audio.channelsPlaying(), 1);
  ASSERT_EQ(audio.playLog().size(), 1u) << "a loop is one play, however often it comes round";
  EXPECT_TRUE(audio.playLog()[0].looping);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.channelsPlaying(), 0);

  source.loop = false;
  source.play();
  // 0.9 s and then 1.1 s lie on either side of the clip's 1 s end, with a margin of two frames
  // each way.
  run(0.9);
  EXPECT_TRUE(source.isPlaying());
  run(0.2);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipWithoutStacking) {
  source.clip = tone("song", 1.0);
  source.play();
  run(0.6);
  source.play();
  EXPECT_EQ(source.soundsPlaying(), 1);
  // 1.2 s after the first play but only 0.6 s after the second, so the clip still sounds only if
  // the restart reset its time.
  run(0.6);
  EXPECT_TRUE(source.isPlaying()) << "timed from the restart";
  source.playOneShot(tone("pop", 2.0));
  source.play();
  EXPECT_EQ(source.soundsPlaying(), 2) << "a restart leaves one-shots alone";
}

TEST_F(AudioSourceTest, SongsFollowOneAnotherWhenTheLastEnds) {
  // The way a music controller chains its songs: a new one each time the source falls quiet.
  const std::vector<tp::AudioClipPtr> songs{tone("songA", 1.0), tone("songB", 1.5)};
  std::size_t next = 0;
  // The songs fill 0 to 1, 1 to 2.5, 2.5 to 3.5 and 3.5 to 5 s, so exactly four starts fit into
  // the 100 frames.
  for (int f = 0; f < 100; ++f) {  // 5 seconds
    if (!source.isPlaying()) {
      source.clip = songs[next++ % songs.size()];
      source.play();
    }
    world.frame(0.05f);
  }
  std::vector<std::string> order;
  for (const auto& r : audio.playLog()) order.push_back(r.clip);
  EXPECT_EQ(order, (std::vector<std::string>{"songA", "songB", "songA", "songB"}));
}

TEST_F(AudioSourceTest, MutedSoundsPlaySilentlyAndAreLoggedAsMuted) {
  source.clip = tone("song", 5.0);
  source.loop = true;
  source.volume = 0.5f;
  source.play();
  // Half of the mixer's full volume of 128.
  EXPECT_EQ(playingVolumes(), std::vector<int>{64});
  source.mute = true;
  // One frame, since the world has to advance before a changed mute reaches a channel that is
  // already playing.
  run(0.05);
  EXPECT_EQ(playingVolumes(), std::vector<int>{0}) << "mute reaches a sound already playing";
  EXPECT_TRUE(source.isPlaying());
  // Started while muted, so it is logged as muted, but it still runs when the mute is lifted. That
  // is why two channels then show 64.
  source.playOneShot(tone("pop", 0.2));
  source.mute = false;
  run(0.05);
  EXPECT_EQ(playingVolumes(), (std::vector<int>{64, 64}));

  // The source itself is no longer muted here, so the third log entry is muted on account of the
  // system alone.
  audio.setMuted(true);
  source.playOneShot(tone("pop", 0.2));
  std::vector<bool> muted;
  for (const auto& r : audio.playLog()) muted.push_back(r.muted);
  EXPECT_EQ(muted, (std::vector<bool>{false, true, true}));
  // -1 reads the master volume. The system mute acts there, not on the channels.
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  audio.setMuted(false);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

TEST_F(AudioSourceTest, SoundsStopWhenTheSourceGoesAway) {
  // Each case ends the sounds in its own way through one common signature, and ignores the
  // arguments it has no use for.
  struct Case {
    std::string how;
    std::function<void(tp::World&, tp::SceneObject& parent, tp::SceneObject& child, AudioSource&)> end;
  };
  const std::vector<Case> cases{
      {"deactivated", [](tp::World&, tp::SceneObject&, tp::SceneObject& o, AudioSource&) { o.setActive(false); }},
      {"parent deactivated", [](tp::World&, tp::SceneObject& p, tp::SceneObject&, AudioSource&) { p.setActive(false); }},
      {"disabled", [](tp::World&, tp::SceneObject&, tp::SceneObject&, AudioSource& s) { s.setEnabled(false); }},
      {"destroyed", [](tp::World& w, tp::SceneObject&, tp::SceneObject& o, AudioSource&) { w.destroy(o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A new parent and child for each case, so the state one case leaves behind can't help the
    // next.
    tp::SceneObject& parent = world.create("rig");
    tp::SceneObject& child = world.create("music", &parent);
    AudioSource& music = child.add<AudioSource>();
    music.clip = tone("song", 5.0);
    music.loop = true;
    music.play();
    // One main clip and one one-shot, because both kinds must stop.
    music.playOneShot(tone("pop", 5.0));
    ASSERT_EQ(audio.channelsPlaying(), 2);
    c.end(world, parent, child, music);
    world.frame();
    EXPECT_EQ(audio.channelsPlaying(), 0);
    // After the destroy case and the frame that follows it, music refers to a component that is
    // gone and must not be touched.
    if (c.how != "destroyed") {
      EXPECT_FALSE(music.isPlaying());
      music.play();
      EXPECT_FALSE(music.isPlaying()) << "an inactive source cannot play";
    }
    world.destroy(parent);
    world.frame();
  }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryActivationAndClonesStartSilent) {
  tp::SceneObject& prefab = world.create("jingle");
  // Deactivated before the source is added, so setting playOnAwake on the template never meets an
  // active object.
  prefab.setActive(false);
  AudioSource& templ = prefab.add<AudioSource>();
  templ.clip = tone("jingle", 2.0);
  templ.playOnAwake = true;
  EXPECT_EQ(audio.playLog().size(), 0u) << "a template stays silent";

  // The copy comes out active although its template is not, and its sound is logged without a
  // frame having run.
  tp::SceneObject& copy = world.instantiate(prefab);
  ASSERT_EQ(audio.playLog().size(), 1u);
  EXPECT_EQ(audio.playLog()[0].clip, "jingle");
  // Switching off and on again counts as a new activation, hence the second log entry.
  copy.setActive(false);
  copy.setActive(true);
  EXPECT_EQ(audio.playLog().size(), 2u);

  source.clip = tone("song", 5.0);
  source.play();
  AudioSource* copyOfPlaying = world.instantiate(speaker).get<AudioSource>();
  ASSERT_NE(copyOfPlaying, nullptr);
  EXPECT_FALSE(copyOfPlaying->isPlaying()) << "what plays belongs to the original";
  EXPECT_EQ(copyOfPlaying->clip, source.clip);
}

TEST(AudioLog, KeepsTheNewestRecordsUpToItsLimit) {
  tp::World world;
  // The last setting is the log limit. Ten plays, pop0 to pop9, against a limit of 4 leave pop6 to
  // pop9, oldest first.
  AudioSystem& audio = world.addSystem<AudioSystem>(tp::AudioSettings{false, 44100, 8, 4});
  AudioSource& source = world.create("speaker").add<AudioSource>();
  for (int i = 0; i < 10; ++i) source.playOneShot(tone("pop" + std::to_string(i), 0.05));
  ASSERT_EQ(audio.playLog().size(), 4u);
  EXPECT_EQ(audio.playLog().front().clip, "pop6");
  EXPECT_EQ(audio.playLog().back().clip, "pop9");
  audio.clearLog();
  EXPECT_TRUE(audio.playLog().empty());
}

}  // namespace
