/*
 * Puts the tower's setup, pause, tutorial, finish and reward panels through their paces by calling
 * the interface controller or activating its buttons, then reads back label texts, active flags,
 * stored preferences and counts of played clips. The tests share the preference store and
 * `Core::Config`, which the panels read and write as well. Preferences that decide how the panels
 * open therefore have to be set between `SetUp` and `build`, while those that concern a running
 * game can be set after `startGame`. Where a panel needs time to react, a test steps frames or
 * runs real seconds before it looks. Tests that loop over whole setups call `SetUp` again to drop
 * what the last round stored.
 */
#include <gtest/gtest.h>

#include "platform/prefs/pref_store.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_toggle.h"
#include "services/rewarded_video.h"
#include "services/short_notice.h"
#include "tower/tower_scene_fixture.h"

namespace tower_test {
namespace {

class Panels : public TowerSceneTest {
 public:
  // With `Sound_SFX` at 0 no click is played, so the counts several tests compare would stand
  // still. The key is written after the base set-up and before `build`.
  void SetUp() override {
    TowerSceneTest::SetUp();
    tp::prefs().setInt("Sound_SFX", 1);
  }
  // Most tests read this before and after an action and compare the difference, because earlier
  // steps may already have played the same clip.
  int played(const tp::AudioClipPtr& clip) const { return w->audio.timesPlayed(clip->name()); }
  std::size_t blockObjects() { return w->world.findAllWithTag("block").size(); }
};

TEST_F(Panels, FloorsStayWithin10And26WithADeniedClickAtTheLimits) {
  build();
  struct Case {
    int from, step, to;
    bool denied;
  };
  // The limits are tried from both sides, 26 + 1 and 10 - 1. A step of 0 is no refusal: it plays
  // the ordinary click but leaves the tower as it is.
  for (Case c : {Case{26, 1, 26, true}, Case{10, -1, 10, true}, Case{12, 1, 13, false}, Case{12, 0, 12, false}}) {
    Core::Config.initFloors = c.from;
    // The floor count was written straight into the configuration, so the tower has to be rebuilt
    // to match it before the step is tried.
    gc().RefreshInitialScene(nullptr, nullptr, nullptr);
    frames(1);
    const int denied = played(gc().soundClickDenied), clicks = played(gc().soundClick);
    // Kept as an identity, not to be dereferenced after `setFloors`: a rebuild makes new blocks,
    // so a different address at the front means the tower was built again.
    tp::SceneObject* first = gc().allBlocks.front();
    ui().setFloors(c.step);
    EXPECT_EQ(Core::Config.initFloors, c.to);
    EXPECT_EQ(ui().floorsLbl->text, std::to_string(c.to));
    EXPECT_EQ(played(gc().soundClickDenied) - denied, c.denied ? 1 : 0);
    EXPECT_EQ(played(gc().soundClick) - clicks, c.denied ? 0 : 1);
    EXPECT_EQ(gc().allBlocks.front() != first, c.to != c.from) << "rebuilt only on a change";
  }
}

TEST_F(Panels, PlayersStayWithin1And6AndMoreThanOneClearsPlayAlone) {
  build();
  Core::Config.playAlone = true;
  // Stepping below one player stays at 1, and since the count is still 1, playing alone stays
  // chosen and offered.
  ui().setPlayer(-1);
  EXPECT_EQ(Core::Config.players, 1);
  EXPECT_TRUE(ui().playAlonePanel->activeSelf());
  EXPECT_TRUE(Core::Config.playAlone);
  ui().setPlayer(1);
  EXPECT_EQ(Core::Config.players, 2);
  EXPECT_EQ(ui().configPlayers->text, "2");
  EXPECT_FALSE(ui().playAlonePanel->activeSelf());
  EXPECT_FALSE(Core::Config.playAlone);
  // Starting from 2, six steps up would reach 8, so this runs into the upper limit more than once.
  for (int i = 0; i < 6; ++i) ui().setPlayer(1);
  EXPECT_EQ(Core::Config.players, 6);
}

TEST_F(Panels, OnFirstStartOnlyDesignZeroIsPlayable) {
  build();
  // The steps add up to the indices 0, 1, 2, 3, 3. The first step of 0 refreshes the panel on
  // design zero, and the last one pushes against the end of the list.
  for (int step : {0, 1, 1, 1, 1}) {
    ui().setDesign(step);
    const bool unlocked = ui().curDesignIndex == 0;
    EXPECT_EQ(ui().startGameButton->interactable, unlocked) << ui().curDesignIndex;
    EXPECT_EQ(ui().locked->activeSelf(), !unlocked);
    EXPECT_EQ(ui().panelBuyDesign->activeSelf(), !unlocked);
    EXPECT_EQ(ui().currentDesign->texture, ui().designs[static_cast<std::size_t>(ui().curDesignIndex)]);
    EXPECT_EQ(ui().designIndexLbl->text, std::to_string(ui().curDesignIndex + 1));
  }
  EXPECT_EQ(ui().curDesignIndex, 3);  // clamped at the last of the four designs
}

TEST_F(Panels, ADesignChangeDressesTheTowerInItsMaterials) {
  build();
  // The argument is a step and not an index: from design 0 it goes to 2 in one call.
  ui().setDesign(2);
  frames(1);
  const tp::SceneObject& b = *gc().allBlocks.front();
  // The shared material is compared by identity, so a block dressed in another design's material
  // fails even if the two look alike. Each of the three face groups takes its material from its
  // own list.
  EXPECT_EQ(b.findChild("F1_2")->get<tp::MeshRenderer>()->sharedMaterial(), ui().blocksMatF1[2]);
  EXPECT_EQ(b.findChild("F2_1")->get<tp::MeshRenderer>()->sharedMaterial(), ui().blocksMatF2[2]);
  EXPECT_EQ(b.findChild("F3_2")->get<tp::MeshRenderer>()->sharedMaterial(), ui().blocksMatF3[2]);
}

TEST_F(Panels, BuyDesignTakes500Coins) {
  build();
  ui().setDesign(1);
  struct Case {
    int coins;
    bool bought;
    int left;
  };
  // The order matters: the refusal at 499 leaves design 1 locked, so the purchase at 500 still has
  // something to buy.
  for (Case c : {Case{499, false, 499}, Case{500, true, 0}}) {
    tp::prefs().setInt("COINS", c.coins);
    const int buys = played(gc().soundBuy);
    ui().BuyDesign();
    EXPECT_EQ(tp::prefs().getInt("COINS"), c.left);
    EXPECT_EQ(tp::prefs().getInt("SKIN1"), c.bought ? 1 : 0);
    EXPECT_EQ(played(gc().soundBuy) - buys, c.bought ? 1 : 0);
    EXPECT_EQ(ui().startGameButton->interactable, c.bought);
    EXPECT_EQ(ui().locked->activeSelf(), !c.bought);
  }
}

TEST_F(Panels, PanelsAndTheTimeScale) {
  // Has to be stored before the game starts, as `StartGame` opens the tutorial only while this key
  // says it has not been done.
  tp::prefs().setInt("TUTORIALDONE", 0);
  build();
  EXPECT_TRUE(ui().panelConfig->activeSelf());
  ui().StartGame(false);
  EXPECT_TRUE(ui().panelJuego->activeSelf());
  EXPECT_FALSE(ui().panelConfig->activeSelf());
  EXPECT_TRUE(ui().panelTutorial->activeSelf());  // the first game opens the tutorial, paused
  EXPECT_EQ(tp::Time::timeScale(), 0);
  // While the tutorial is open this same call closes it, records it as done and lets game time run
  // again.
  ui().ShowPanelTutorial();
  EXPECT_FALSE(ui().panelTutorial->activeSelf());
  EXPECT_EQ(tp::Time::timeScale(), 3.5f);
  EXPECT_EQ(tp::prefs().getInt("TUTORIALDONE"), 1);
  ui().ShowPanelTutorial();  // done: never again
  EXPECT_FALSE(ui().panelTutorial->activeSelf());
  ui().ShowPanelOptions();
  EXPECT_TRUE(ui().panelOptions->activeSelf());
  EXPECT_FALSE(ui().panelJuego->activeSelf());
  EXPECT_EQ(tp::Time::timeScale(), 0);
  ui().ShowGamePanel();
  EXPECT_EQ(tp::Time::timeScale(), 3.5f);
  gc().GameOver();
  EXPECT_TRUE(ui().panelFinish->activeSelf());
  EXPECT_FALSE(ui().panelJuego->activeSelf());
  EXPECT_EQ(tp::Time::timeScale(), 3.5f);
  // Written into the record after the game began and not chosen through `setFloors`, so it is not
  // one of the choices the setup keeps. Going back to the setup gives 12 again.
  Core::Config.initFloors = 20;
  ui().ShowConfigPanel();
  EXPECT_TRUE(ui().panelConfig->activeSelf());
  EXPECT_FALSE(ui().panelFinish->activeSelf());
  EXPECT_EQ(Core::Config.initFloors, 12);  // a fresh record
}

TEST_F(Panels, TheFinishPanelCountsInTheFloorCoinsOneFloorAtATime) {
  build();
  startGame(0.1f);
  tp::prefs().setInt("COINS", 100);
  const auto shown = [this] { return std::stoi(ui().coinsLbl->text); };
  // The label has to have caught up with the stored 100 first, or that change would be taken for
  // the first step of the count-up below.
  w->world.runUntil([&] { return shown() == 100; }, 10);
  // The tower starts with 12 floors, so 15 reached means 3 built, worth 8 coins each: 24. With 7
  // pulls by people at 2 coins each, 14, the amount that can be doubled is 38. Only the 24 are
  // added to the store here, which takes it from 100 to 124.
  gc().floorsReached = 15;
  gc().blocksDiscard = 12;  // 5 of them the computer's, which earn nothing
  gc().humanDiscards = 7;
  gc().GameOver();
  EXPECT_EQ(ui().finishBlocks->text, "You moved 7 blocks = 14");
  EXPECT_EQ(ui().finishFloors->text, "You built 3 floors = 24");
  EXPECT_EQ(ui().coinsOnHold, 38);
  EXPECT_TRUE(ui().doubleText->object().activeSelf());
  // The award is stored whole at the end; the count-up only shows it.
  EXPECT_EQ(tp::prefs().getInt("COINS"), 124);
  // The shown coins at game times 1, 1.8 and 2.6 after the panel opened.
  const double opened = w->world.timeExact();
  // Game times at which the label changed, counted from the opening of the panel. The label is
  // expected to go 108, 116, 124.
  std::vector<double> at;
  int coins = 100;
  w->world.runUntil(
      [&] {
        // Checked on every pass, so the stored sum may not move while the label is still counting
        // up to it.
        EXPECT_EQ(tp::prefs().getInt("COINS"), 124);
        if (shown() != coins) {
          coins = shown();
          at.push_back(w->world.timeExact() - opened);
        }
        // Ends at the third change, or after 5 units of game time, so that a count-up that stalls
        // fails the size check below.
        return at.size() == 3 || w->world.timeExact() - opened > 5;
      },
      1000);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(coins, 124);
  // Each wait ends on a frame, so every one of them may add up to a frame of game time.
  const double frame = tp::World::kHeadlessFrameTime * 3.5;
  // The first floor is counted after 1.0, and each further one 0.8 later.
  const double want[] = {1.0, 1.8, 2.6};
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(at[i], want[i] - 1e-6);
    // The lateness adds up from wait to wait: the first change may be one frame late, the third up
    // to three. A frame is scaled by 3.5 because the times are game times and the game runs at
    // that speed.
    EXPECT_LE(at[i], want[i] + frame * (i + 1));
  }
  EXPECT_EQ(played(gc().soundCoinCount), 3);
}

TEST_F(Panels, TheFinishPanelSaysFloorsAndBlocksInTheSingularAndThePluralAndOffersToDoubleOnlyAnEarning) {
  struct Case {
    int floors, blocks;
    const char* floorsText;
    const char* blocksText;
  };
  build();
  // Covers one, none and several, since "floor" and "block" take the plural for 0 as well as for 2
  // and more.
  for (const Case& c : {Case{1, 1, "You built 1 floor = 8", "You moved 1 block = 2"},
                        Case{0, 0, "You built 0 floors = 0", "You moved 0 blocks = 0"},
                        Case{2, 5, "You built 2 floors = 16", "You moved 5 blocks = 10"}}) {
    startGame(0.1f);
    // Counted from the floors the game began with, because the panel pays for the difference: 2
    // floors and 5 blocks give 16 + 10 = 26 on hold.
    gc().floorsReached = Core::Config.initFloors + c.floors;
    gc().humanDiscards = c.blocks;
    gc().GameOver();
    EXPECT_EQ(ui().finishFloors->text, c.floorsText);
    EXPECT_EQ(ui().finishBlocks->text, c.blocksText);
    EXPECT_EQ(ui().coinsOnHold, 8 * c.floors + 2 * c.blocks);
    // Nothing earned, nothing to double.
    EXPECT_EQ(ui().doubleText->object().activeSelf(), c.floors + c.blocks > 0) << c.floorsText;
    EXPECT_EQ(ui().doubleImg->object().activeSelf(), c.floors + c.blocks > 0) << c.floorsText;
  }
}

TEST_F(Panels, WithoutAdsARewardIsGrantedAtOnce) {
  build();
  startGame(0.1f);
  struct Case {
    int type, coinsAdded;
  };
  // Type 0 pays out what is on hold, 38 here, while type 1 pays a fixed 75 whatever is on hold.
  for (Case c : {Case{0, 38}, Case{1, 75}}) {
    ui().coinsOnHold = 38;
    // Both are shown again in each round, because the reward hides them and the second round would
    // otherwise find them hidden already.
    ui().doubleText->object().setActive(true);
    ui().doubleImg->object().setActive(true);
    tp::prefs().setInt("COINS", 10);
    const int buys = played(gc().soundBuy);
    ui().RequestRewarded(c.type);
    EXPECT_EQ(tp::prefs().getInt("COINS"), 10 + c.coinsAdded);
    EXPECT_EQ(tp::prefs().getInt("REWARD_TYPE"), c.type);
    EXPECT_EQ(tp::prefs().getInt("REWARD_STATUS"), 1);
    EXPECT_EQ(played(gc().soundBuy) - buys, 1);
    EXPECT_FALSE(ui().doubleText->object().activeSelf());
    EXPECT_FALSE(ui().doubleImg->object().activeSelf());
    EXPECT_TRUE(ui().panelRewardCoins->interactable);
  }
}

TEST_F(Panels, WithAdsARequestWaitsAndASecondOneChangesNothing) {
  // With the second option set, a request waits for the rewarded video instead of being paid at
  // once.
  build({false, true});
  startGame(0.1f);
  tp::prefs().setInt("COINS", 10);
  ui().RequestRewarded(1);
  // -1 marks a request still waiting for its outcome; 1 means the reward was earned and 0 that it
  // was not.
  EXPECT_EQ(tp::prefs().getInt("REWARD_STATUS"), -1);
  // The first request is still open, so its type 1 must survive this one; otherwise the wrong
  // reward would be paid when the video ends.
  ui().RequestRewarded(0);
  EXPECT_EQ(tp::prefs().getInt("REWARD_TYPE"), 1);
  w->runReal(2);  // the poller keeps looking, also while paused
  EXPECT_FALSE(ui().panelRewardCoins->interactable);
  EXPECT_FALSE(ui().doubleText->interactable);
  EXPECT_EQ(tp::prefs().getInt("COINS"), 10);
  tp::prefs().setInt("REWARD_STATUS", 0);  // the video was closed without a reward
  // A little more than the poller's half second, so it has looked at the status at least once.
  w->runReal(0.6f);
  EXPECT_TRUE(ui().panelRewardCoins->interactable);
  EXPECT_EQ(tp::prefs().getInt("COINS"), 10);
}

TEST_F(Panels, WithTheVideoARewardComesOnlyWhenItIsWatched) {
  build({false, true});
  startGame(0.1f);
  ASSERT_NE(RewardedVideo::instance, nullptr);
  // The early close comes first: it pays nothing and has to leave the offer usable for the round
  // that watches to the end.
  for (bool watch : {false, true}) {
    SCOPED_TRACE(watch ? "watched" : "closed early");
    tp::prefs().setInt("COINS", 10);
    ui().RequestRewarded(1);
    ASSERT_TRUE(RewardedVideo::instance->playing());
    EXPECT_EQ(w->world.timeScale(), 0);
    if (watch) {
      // Long enough for the video to run out by itself and for the poller to see the result. The
      // seconds are real ones, as game time stands still during the video.
      w->runReal(7.5f);
    } else {
      w->runReal(1);
      RewardedVideo::instance->Close();
      w->runReal(0.6f);
    }
    EXPECT_FALSE(RewardedVideo::instance->playing());
    EXPECT_EQ(tp::prefs().getInt("REWARD_STATUS"), watch ? 1 : 0);
    // Watched to the end, type 1 adds its 75 to the 10 already there; closed early, the 10 stay as
    // they were.
    EXPECT_EQ(tp::prefs().getInt("COINS"), watch ? 85 : 10);
    EXPECT_TRUE(ui().panelRewardCoins->interactable) << "the offer is back";
    EXPECT_EQ(w->world.timeScale(), gc().gameSpeed);
  }
}

TEST_F(Panels, AWatchedRewardIsStoredWithItsStatusAndPaidOnce) {
  build({false, true});
  startGame(0.1f);
  // With looks every half second, an end at 5.9 falls between two of them, which leaves a moment
  // when the status is stored and the poller has not seen it yet.
  RewardedVideo::instance->seconds = 5.9f;  // off the poller's half-second beat
  for (const auto& [type, added] : {std::pair{0, 38}, std::pair{1, 75}}) {
    SCOPED_TRACE(type);
    ui().coinsOnHold = 38;
    tp::prefs().setInt("COINS", 10);
    ui().RequestRewarded(type);
    // Stops as soon as the status turns to 1. The coins must be there at the same moment and not
    // wait for the poller's next look.
    ASSERT_TRUE(w->world.runUntil([] { return tp::prefs().getInt("REWARD_STATUS") == 1; }, 60 * 10));
    EXPECT_EQ(tp::prefs().getInt("COINS"), 10 + added) << "a quit now would lose the watched reward";
    // Gives the poller several looks at the finished request, each of which could pay a second
    // time if the reward were tied to the status alone.
    w->runReal(2);
    EXPECT_EQ(tp::prefs().getInt("COINS"), 10 + added) << "paid twice";
    EXPECT_TRUE(ui().panelRewardCoins->interactable) << "the offer is back";
  }
}

TEST_F(Panels, SoundSwitchesFlipTheirKeysIconsAndSources) {
  // Stored before `build`, because the icons, texts and sources take their first state from these
  // keys.
  tp::prefs().setInt("Sound_SFX", 0);
  tp::prefs().setInt("Sound_Music", 0);
  build();
  EXPECT_FLOAT_EQ(ui().SFXImage->color.a, 0.25f);
  EXPECT_FLOAT_EQ(ui().MusicImage->color.a, 0.25f);
  const int clicks = played(gc().soundClick);
  ui().setMode(1);
  EXPECT_EQ(played(gc().soundClick), clicks);  // effects stay silent until switched on
  EXPECT_EQ(ui().SFXState->text, "OFF");
  EXPECT_EQ(ui().MusicState->text, "OFF");
  ui().VolumeControl("Sound_SFX");
  EXPECT_EQ(tp::prefs().getInt("Sound_SFX"), 1);
  EXPECT_FLOAT_EQ(ui().SFXImage->color.a, 1);
  EXPECT_EQ(ui().SFXState->text, "ON");
  EXPECT_FALSE(ui().SFX_Source->mute);
  // Two flips go on and back off, so the final 0 comes from the switch itself and not from the
  // value stored at the start.
  ui().VolumeControl("Sound_Music");
  ui().VolumeControl("Sound_Music");
  EXPECT_EQ(tp::prefs().getInt("Sound_Music"), 0);
  EXPECT_TRUE(ui().Music_Source->mute);
  EXPECT_FLOAT_EQ(ui().MusicImage->color.a, 0.25f);
  EXPECT_EQ(ui().MusicState->text, "OFF");
}

// Never switched, the tower's sound and music are on from the first game, as the maze's
// sound is; the first tap on a switch turns it off.
TEST_F(Panels, SoundAndMusicAreOnUntilSwitchedOff) {
  // Replaces the store in which `SetUp` wrote `Sound_SFX`, and has to do so before `build` reads
  // it.
  tp::installPrefs(tp::PrefStore::openInMemory());  // a first start: no sound key at all
  tp::prefs().setInt("TUTORIALDONE", 1);
  build();
  // Being on is the reading of an absent key: building the scene must not store it.
  EXPECT_FALSE(tp::prefs().hasKey("Sound_SFX"));
  EXPECT_FLOAT_EQ(ui().SFXImage->color.a, 1);
  EXPECT_FLOAT_EQ(ui().MusicImage->color.a, 1);
  EXPECT_EQ(ui().SFXState->text, "ON");
  EXPECT_EQ(ui().MusicState->text, "ON");
  EXPECT_FALSE(ui().SFX_Source->mute);
  EXPECT_FALSE(ui().Music_Source->mute);
  const int clicks = played(gc().soundClick);
  ui().setMode(1);
  EXPECT_EQ(played(gc().soundClick), clicks + 1) << "effects play";
  ui().VolumeControl("Sound_SFX");
  ui().VolumeControl("Sound_Music");
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(tp::prefs().getInt("Sound_SFX", -1), 0);
  EXPECT_EQ(tp::prefs().getInt("Sound_Music", -1), 0);
  EXPECT_TRUE(ui().SFX_Source->mute);
  EXPECT_TRUE(ui().Music_Source->mute);
  ui().setMode(0);
  EXPECT_EQ(played(gc().soundClick), clicks + 1) << "switched off";
}

TEST_F(Panels, TheLabelsFollowTheGame) {
  build();
  startGame(0.1f);
  tp::prefs().setInt("COINS", 321);
  gc().player = 2;
  // The labels pick up the new coins and seat on the next frame, not at the moment the values are
  // set.
  frames(1);
  EXPECT_EQ(ui().coinsLbl->text, "321");
  EXPECT_EQ(ui().userCoins2->text, "321");
  EXPECT_EQ(ui().playerLbl->text, "COMPUTER") << "one against the computer, in its turn";
  EXPECT_EQ(ui().floorsReached->text, "FLOORS: 12");
  // The figures are written without trailing zeros, so 0.5 stays "0.5" beside "0.25".
  EXPECT_EQ(interfaceController::stabilityText(0.25f, 0.5f), "Estabilidad: 0.25     Estabilidad/bloque: 0.5");
}

TEST_F(Panels, TheBarNamesTheSeatWhoseTurnItIs) {
  build();
  struct Case {
    const char* name;
    int players;
    bool computerPlays;
    int seat;
    const char* bar;
  };
  // When the computer plays it holds seat 2, also among three players, so the same seat reads
  // "COMPUTER" or "PLAYER: 2" depending on that switch.
  const Case cases[] = {
      {"one against the computer, your turn", 1, true, 1, "PLAYER: 1"},
      {"one against the computer, its turn", 1, true, 2, "COMPUTER"},
      {"three with the computer, its seat", 3, true, 2, "COMPUTER"},
      {"three with the computer, seat 3", 3, true, 3, "PLAYER: 3"},
      {"three people, seat 2", 3, false, 2, "PLAYER: 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setUpSeats(c.players, c.computerPlays);
    startGame(0.1f);
    // Ends any turn the computer may have begun, so that nothing but the line below decides the
    // seat.
    gc().stopAllRoutines();
    gc().player = c.seat;
    frames(1);
    EXPECT_EQ(ui().playerLbl->text, c.bar);
  }
}

TEST_F(Panels, TheSetupButtonsNeverOverlapAtPhoneTabletAndLandscapeSizes) {
  build();
  ui().setDesign(1);  // locked: the buy offer shows over a greyed START
  ui().setPlayer(1);  // the computer's switch in place of play alone
  for (tp::Vec2 size : {tp::Vec2{540, 960}, tp::Vec2{1080, 1920}, tp::Vec2{960, 540}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    tp::Screen::setSize(static_cast<int>(size.x), static_cast<int>(size.y));
    frames(1);
    std::vector<std::pair<std::string, tp::Rect>> pressable;
    // Stops at an inactive object and so skips everything below it. Since the walk comes down from
    // the panel, looking at each object's own flag is enough.
    std::function<void(tp::SceneObject&)> collect = [&](tp::SceneObject& o) {
      if (!o.activeSelf()) return;
      if (o.get<tp::UiButton>() || o.get<tp::UiToggle>()) pressable.emplace_back(o.name(), o.get<tp::UiRect>()->screenRect());
      for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i));
    };
    collect(*ui().panelConfig);
    // Without a minimum, a panel that showed no controls would pass the pairwise check below with
    // nothing compared.
    ASSERT_GE(pressable.size(), 10u);
    for (std::size_t i = 0; i < pressable.size(); ++i) {
      const tp::Rect& a = pressable[i].second;
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= size.x && a.y + a.h <= size.y) << pressable[i].first;
      for (std::size_t j = i + 1; j < pressable.size(); ++j) {
        const tp::Rect& b = pressable[j].second;
        // The comparisons are strict, so controls that merely share an edge do not count: one
        // spanning 0 to 100 and the next starting at 100 are apart.
        const bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        EXPECT_FALSE(overlap) << pressable[i].first << " and " << pressable[j].first;
      }
    }
  }
  // The screen size is static and outlasts this test, so the default is put back for the tests
  // that follow.
  tp::Screen::setSize(tp::Screen::kDefaultWidth, tp::Screen::kDefaultHeight);
}

// "Not enough coins" shows clear of every control of the setup and of the values they
// set, at phone, tablet and landscape sizes.
TEST_F(Panels, NotEnoughCoinsShowsClearOfTheSetupControls) {
  build();
  ui().setDesign(1);  // locked, and no coins to buy it
  for (tp::Vec2 size : {tp::Vec2{540, 960}, tp::Vec2{1080, 1920}, tp::Vec2{960, 540}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    tp::Screen::setSize(static_cast<int>(size.x), static_cast<int>(size.y));
    frames(1);
    ui().panelBuyDesign->findChild("Buy")->get<tp::UiButton>()->activate();  // as a tap
    frames(1);
    ShortNotice* notice = nullptr;
    // The notice may be kept under either of these names; the first object found that carries a
    // `ShortNotice` is used.
    for (const char* keeper : {"Notice", "NoticeCanvas"})
      if (tp::SceneObject* o = w->world.find(keeper); o && !notice) notice = o->get<ShortNotice>();
    ASSERT_TRUE(notice && notice->pill);
    tp::SceneObject* pill = notice->pill;
    ASSERT_TRUE(pill->activeInHierarchy());
    EXPECT_EQ(pill->findChild("Text")->get<tp::UiText>()->text, "Not enough coins");
    const tp::Rect n = pill->get<tp::UiRect>()->screenRect();
    EXPECT_TRUE(n.x >= 0 && n.y >= 0 && n.x + n.w <= size.x && n.y + n.h <= size.y);
    int checked = 0;
    std::function<void(tp::SceneObject&)> clear = [&](tp::SceneObject& o) {
      // The pill is left out with its whole subtree, as it would otherwise be measured against
      // itself.
      if (!o.activeSelf() || &o == pill) return;
      // "Value" objects are not pressable, but they show the numbers being set, so the notice may
      // not cover them either.
      if (o.get<tp::UiButton>() || o.get<tp::UiToggle>() || o.name() == "Value") {
        const tp::Rect a = o.get<tp::UiRect>()->screenRect();
        EXPECT_FALSE(a.x < n.x + n.w && n.x < a.x + a.w && a.y < n.y + n.h && n.y < a.y + a.h) << o.name();
        ++checked;
      }
      for (std::size_t i = 0; i < o.childCount(); ++i) clear(*o.child(i));
    };
    clear(*ui().panelConfig);
    EXPECT_GE(checked, 12);
    // The pill also has to be gone before the next size is tried, so that each round sees a notice
    // raised by its own tap.
    w->runReal(2.5f);
    EXPECT_FALSE(pill->activeSelf()) << "gone after a moment";
  }
  tp::Screen::setSize(tp::Screen::kDefaultWidth, tp::Screen::kDefaultHeight);
}

TEST_F(Panels, TheSetupOpensWithTheChoicesItIsGiven) {
  struct Case {
    std::optional<gameMode> mode;
    std::optional<int> floors;
    gameMode wantMode;
    int wantFloors;
  };
  // A choice that is not given falls back to Boom or to 12 floors, and 40 floors are cut to the
  // limit of 26.
  for (Case c : {Case{gameMode::Classic, 20, gameMode::Classic, 20}, Case{std::nullopt, 26, gameMode::Boom, 26},
                 Case{std::nullopt, 40, gameMode::Boom, 26}, Case{std::nullopt, std::nullopt, gameMode::Boom, 12}}) {
    TowerSceneOptions options;
    options.mode = c.mode;
    options.floors = c.floors;
    TowerSceneTest::SetUp();  // a first start: no choices kept from a last setup
    build(options);
    frames(1);
    EXPECT_EQ(Core::Config.mode, c.wantMode);
    EXPECT_EQ(Core::Config.initFloors, c.wantFloors);
    EXPECT_EQ(ui().floorsLbl->text, std::to_string(c.wantFloors));
    // Three blocks to a floor: 20 floors make 60 blocks.
    EXPECT_EQ(gc().allBlocks.size(), static_cast<std::size_t>(3 * c.wantFloors));
  }
}

// The setup keeps the player's last choices, whichever way it comes back: after a game,
// from the pause, and in the next run of the app. It is framed as the first setup is.
TEST_F(Panels, TheSetupKeepsTheLastChoices) {
  enum class Way { SetupAfterAGame, BackFromThePause, NextRun, SetupAfterPlayAgain };
  for (const Way way : {Way::SetupAfterAGame, Way::BackFromThePause, Way::NextRun, Way::SetupAfterPlayAgain}) {
    SCOPED_TRACE(static_cast<int>(way));
    TowerSceneTest::SetUp();
    // Stored before `build`; without it design 3 would be locked and START greyed in the checks at
    // the end.
    tp::prefs().setInt("SKIN2", 1);  // design 3 is owned
    build();
    const float firstFov = tp::Camera::main()->fieldOfView;
    ui().setMode(1);
    while (Core::Config.initFloors < 26) ui().setFloors(1);
    ui().setDesign(1);
    ui().setDesign(1);
    ui().setPlayer(1);
    ui().setPlayer(1);
    // Only the switch is touched, so the configuration checked at the end must have followed it.
    ui().computerPlays->setIsOn(false);  // as a tap on the switch
    ui().StartGame(false);
    frames(30);
    w->input.inject().wheel(1);  // zoomed in during the game
    frames(2);
    // Makes sure the zoom took effect, as the later check that the first framing is back would
    // otherwise prove nothing.
    ASSERT_LT(tp::Camera::main()->fieldOfView, firstFov);
    // `NextRun` builds the scene again without `SetUp`, so the store stays and is where the
    // choices have to come from. The last way plays a second game on the same choices before it
    // returns to the setup.
    switch (way) {
      case Way::SetupAfterAGame: gc().GameOver(); ui().ShowConfigPanel(); break;
      case Way::BackFromThePause: ui().ShowPanelOptions(); ui().ShowConfigPanel(); break;
      case Way::NextRun: build(); break;
      case Way::SetupAfterPlayAgain:
        gc().GameOver();
        ui().StartGame(true);
        frames(10);
        gc().GameOver();
        ui().ShowConfigPanel();
        break;
    }
    frames(2);
    EXPECT_EQ(Core::Config.mode, gameMode::Classic);
    EXPECT_EQ(Core::Config.initFloors, 26);
    EXPECT_EQ(ui().floorsLbl->text, "26");
    EXPECT_EQ(Core::Config.players, 3);
    EXPECT_EQ(ui().configPlayers->text, "3");
    EXPECT_FALSE(Core::Config.computerPlays);
    EXPECT_FALSE(ui().computerPlays->isOn());
    EXPECT_EQ(ui().curDesignIndex, 2);
    EXPECT_EQ(ui().designIndexLbl->text, "3");
    EXPECT_TRUE(ui().startGameButton->interactable);
    // 26 floors of three blocks.
    ASSERT_EQ(gc().allBlocks.size(), 78u);
    EXPECT_EQ(gc().allBlocks.front()->findChild("F2_1")->get<tp::MeshRenderer>()->sharedMaterial(), ui().blocksMatF2[2]);
    EXPECT_FLOAT_EQ(tp::Camera::main()->fieldOfView, firstFov);
    EXPECT_EQ(tp::Camera::main()->object().position(), (tp::Vec3{-13, 0, -13}));
  }
}

// Stored choices out of range (a store from elsewhere, or edited) open the setup within
// its limits.
TEST_F(Panels, StoredChoicesOutOfRangeAreKeptWithinTheLimits) {
  struct Case {
    int floors, mode, players, design;
    int wantFloors;
    gameMode wantMode;
    int wantPlayers, wantDesign;
  };
  // Each field is tried on both sides where it can be: 99 and 3 floors become 26 and 10, 0 and 40
  // players become 1 and 6, and design -4 becomes 0. The unknown mode 5 opens as Boom. A wanted
  // design of -1 stands for the last one, whose index is known only once the scene is built.
  for (const Case& c : {Case{99, 5, 0, -4, 26, gameMode::Boom, 1, 0}, Case{3, 1, 40, 400, 10, gameMode::Classic, 6, -1}}) {
    TowerSceneTest::SetUp();
    tp::prefs().setInt("TowerFloors", c.floors);
    tp::prefs().setInt("TowerMode", c.mode);
    tp::prefs().setInt("TowerPlayers", c.players);
    tp::prefs().setInt("TowerDesign", c.design);
    build();
    const int lastDesign = static_cast<int>(ui().designs.size()) - 1;
    EXPECT_EQ(Core::Config.initFloors, c.wantFloors);
    EXPECT_EQ(Core::Config.mode, c.wantMode);
    EXPECT_EQ(Core::Config.players, c.wantPlayers);
    EXPECT_EQ(ui().curDesignIndex, c.wantDesign < 0 ? lastDesign : c.wantDesign);
    EXPECT_EQ(gc().allBlocks.size(), static_cast<std::size_t>(3 * c.wantFloors));
  }
}

TEST_F(Panels, TheStabilityFiguresShowOnlyInTheDebugOverlay) {
  for (bool overlay : {false, true}) {
    SCOPED_TRACE(overlay);
    TowerSceneOptions options;
    options.debugOverlay = overlay;
    build(options);
    startGame(0.1f);
    EXPECT_EQ(ui().info->object().activeInHierarchy(), overlay);
    // The text is filled whether or not it shows. Searching backwards from position 0 can match
    // only at the very start, which makes this a test of the prefix.
    EXPECT_EQ(ui().info->text.rfind("Estabilidad: ", 0), 0u);
    // Press and release each get a frame of their own. The press flips the overlay from whichever
    // state it opened in, and the release must not flip it back.
    w->input.inject().keyDown(tp::Key::F3);
    frames(1);
    w->input.inject().keyUp(tp::Key::F3);
    frames(1);
    EXPECT_EQ(ui().info->object().activeInHierarchy(), !overlay);
  }
}

}  // namespace
}  // namespace tower_test
