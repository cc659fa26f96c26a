/*
 * Lets a bot play whole tower games in a scene built for it, then checks the records it leaves:
 * pulls, floors, coins and how each game ended. play() sets up the world, runs it until the bot
 * asks to quit and hands the bot back, which lives as long as the world held by the fixture. The
 * bomb test does without the bot and takes its times from the audio log.
 */
#include <gtest/gtest.h>

#include "platform/engine/random.h"
#include "platform/prefs/pref_store.h"
#include "scenes/tower_scene_autoplay.h"
#include "tower/tower_scene_fixture.h"

namespace tower_test {
namespace {

class Autoplay : public TowerSceneTest {
 public:
  TowerBot& play(const TowerAutoplayOptions& options) {
    w = std::make_unique<TowerWorld>();
    TowerBot* bot = nullptr;
    // Loading the scene runs this function and sets `bot`. It refers to locals of play(), so the
    // scene must not be loaded again once play() has returned.
    w->world.registerScene("Gameplay", [&](tp::World& world) {
      bot = &addTowerBot(world, buildTowerScene(world, {}), options);
    });
    w->world.loadSceneNow("Gameplay");
    w->world.runUntil([&] { return w->world.quitRequested(); }, 60000);
    return *bot;
  }
};

TEST_F(Autoplay, TheBotPullsThroughThePointerAndEarnsTwoPerPullAndEightPerFloor) {
  tp::prefs().setInt("TUTORIALDONE", 0);  // the bot also taps the tutorial away
  tp::Random::seed(3);
  TowerAutoplayOptions options;
  options.games = 2;
  options.floors = 10;
  TowerBot& bot = play(options);
  ASSERT_EQ(bot.records.size(), 2u);
  int total = 0;
  for (const TowerGameRecord& r : bot.records) {
    EXPECT_EQ(r.mode, "classic");
    EXPECT_EQ(r.initFloors, 10);
    EXPECT_EQ(r.end, "ground");
    EXPECT_GT(r.humanPulls, 0);
    // The computer answers the pulls; a turn whose search finds no eligible block stays
    // with player 2 and is pulled by hand, and the tower may fall before it answers.
    EXPECT_GE(r.cpuPulls, r.humanPulls / 2);
    EXPECT_LE(r.cpuPulls, r.humanPulls);
    // Only the human side's pulls pay: 12 pulls and one floor built give 24 + 8 = 32 coins.
    EXPECT_EQ(r.coins, 2 * r.humanPulls + 8 * r.floorsBuilt);
    total += r.coins;
  }
  // Both games pay into the same purse, so the sum matches only when COINS starts from zero.
  EXPECT_EQ(tp::prefs().getInt("COINS"), total);
  EXPECT_EQ(toJson(bot.records[0])["initFloors"], 10);
}

TEST_F(Autoplay, AGameThatGoesOnTooLongIsEndedAtTheFrameCap) {
  tp::Random::seed(5);
  TowerAutoplayOptions options;
  options.frameCapPerGame = 300;
  TowerBot& bot = play(options);
  ASSERT_EQ(bot.records.size(), 1u);
  EXPECT_EQ(bot.records[0].end, "frameCap");
  // A game cut off by the cap still pays for the pulls and floors it got to.
  EXPECT_EQ(bot.records[0].coins, 2 * bot.records[0].humanPulls + 8 * bot.records[0].floorsBuilt);
}

TEST_F(Autoplay, TheBombTicksOnceThreeRealSecondsBeforeItThrowsTheTowerDown) {
  tp::prefs().setInt("Sound_SFX", 1);
  build();
  Core::Config.mode = gameMode::Boom;
  Core::Config.playAlone = true;
  ui().StartGame(true);
  const double start = w->world.realTimeExact();
  // explodeOn is in game time, which runs 3.5 times as fast as real time: 350 game seconds left
  // are 100 real ones.
  const double bombAt = start + (gc().explodeOn - w->world.time()) / 3.5;
  w->world.runUntil([&] { return gc().gameStatus == GameStatus::Finished; }, 160 * 60);
  ASSERT_EQ(gc().gameStatus, GameStatus::Finished) << "the blast ended the game";
  double tick = -1, blast = -1;
  int ticks = 0;
  for (const tp::PlayRecord& r : w->audio.playLog()) {
    // The comma keeps both the time and the count under the one condition.
    if (r.clip == gc().soundTicTac->name()) tick = r.realTime, ++ticks;
    if (r.clip == gc().soundBomb->name()) blast = r.realTime;
  }
  EXPECT_EQ(ticks, 1);
  EXPECT_NEAR(blast - tick, 3, 0.05);
  EXPECT_NEAR(blast, bombAt, 0.05);
  // The fuse's length varies between 75 and 150 real seconds, so the test checks the range here
  // and the exact moment above.
  EXPECT_GE(blast - start, 75 - 0.05);
  EXPECT_LE(blast - start, 150);
}

}  // namespace
}  // namespace tower_test
