/*
 * Steps a carousel of promoted games frame by frame and holds it to a timeline of 0.5 s fade in, 5
 * s hold and 0.5 s fade out, 6 s an item. The scene is built inactive so that a test can change
 * its lists first; show() then starts both the carousel and the clock that runTo and
 * runUntilItemChanges measure against. Taps are followed through captured addresses. The last test
 * leaves the carousel aside and checks which store addresses the app handles itself and which pass
 * on to the system.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "address_capture.h"
#include "platform/audio/video_player.h"
#include "platform/engine/world.h"
#include "services/own_games.h"
#include "services/self_ads_carroussel.h"

namespace {

// The tolerances below are given in frames, because a timed step can take effect only on a frame.
constexpr float kFrame = tp::World::kHeadlessFrameTime;

// The painter draws nothing, since these tests ask which clip is playing and not what it shows.
// Each call makes a new clip, so comparing the pointers tells the items apart.
tp::VideoClipPtr clip(const char* name) {
  return std::make_shared<const tp::VideoClip>(name, 12, 12.0f, [](int, tp::Texture&) {});
}

// A carousel of three games on an object of its own, inactive until a test shows it.
struct CarouselScene {
  CarouselScene() {
    tp::SceneObject& o = world.create("Carousel");
    // Switched off before the components are added, so the carousel doesn't start with empty lists
    // and null holders.
    o.setActive(false);
    player = &o.add<tp::VideoPlayer>();
    player->targetTexture = std::make_shared<tp::Texture>(8, 8);
    icon = &o.add<tp::UiRawImage>();
    // Three different channel values, so a fade that touched more than the alpha would be noticed.
    icon->color = tp::Color(0.2f, 0.4f, 0.6f, 1);
    name = &o.add<tp::UiText>();
    carousel = &o.add<selfAdsCarroussel>();
    carousel->URLs = {"game.zero", "game.one", "game.two"};
    carousel->videos = {clip("zero"), clip("one"), clip("two")};
    carousel->names = {"Zero", "One", "Two"};
    carousel->vPlayer = player;
    carousel->iconHolder = icon;
    carousel->nameHolder = name;
    object = &o;
    world.runFrames(2);
  }

  void show() {
    object->setActive(true);
    shownAt = world.time();
  }
  // Frames until `seconds` after show().
  void runTo(float seconds) {
    while (world.time() - shownAt < seconds - kFrame / 2) world.frame();
  }
  // Runs on, frame by frame, until the name on show changes; the seconds since show().
  float runUntilItemChanges() {
    // Neighbouring items must have different names for this to work. If nothing changes, the loop
    // gives up after 1800 frames and the returned time of about 30 s fails the caller's check.
    const std::string before = name->text;
    for (int i = 0; i < 60 * 30 && name->text == before; ++i) world.frame();
    return world.time() - shownAt;
  }

  // The world owns the object and its components; the pointers below borrow from it and are valid
  // as long as it lives.
  tp::World world;
  tp::SceneObject* object = nullptr;
  tp::VideoPlayer* player = nullptr;
  tp::UiRawImage* icon = nullptr;
  tp::UiText* name = nullptr;
  selfAdsCarroussel* carousel = nullptr;
  float shownAt = 0;
};

// The scene is a plain base class so that the guard test can also build one for each of its cases
// without a fixture.
class Carousel : public ::testing::Test, public CarouselScene {};

TEST_F(Carousel, FadesEachItemInHoldsItAndFadesItOutInTurn) {
  show();
  EXPECT_LT(icon->color.a, 0.1f);
  EXPECT_EQ(name->text, "Zero");
  EXPECT_EQ(player->clip(), carousel->videos[0]);
  runTo(0.5f - 2 * kFrame);
  EXPECT_LT(icon->color.a, 1.0f);
  runTo(0.5f + kFrame);
  EXPECT_EQ(icon->color.a, 1.0f);
  EXPECT_EQ(name->color.a, 1.0f);
  EXPECT_EQ(icon->color.r, 0.2f) << "only the alpha fades";
  runTo(5.5f - kFrame);
  EXPECT_EQ(icon->color.a, 1.0f) << "held for 5 s";
  // The fade out begins at 5.5 s, so 0.25 s of its 0.5 s are over and the alpha is halfway down.
  runTo(5.75f);
  EXPECT_NEAR(icon->color.a, 0.5f, 0.05f);

  EXPECT_NEAR(runUntilItemChanges(), 6.0f, 2 * kFrame);
  EXPECT_EQ(name->text, "One");
  EXPECT_EQ(player->clip(), carousel->videos[1]);
  EXPECT_LT(icon->color.a, 0.1f) << "the next item fades in at once";
  // Each further item may end a frame late, so the tolerance grows by a frame per item: 2, 3, then
  // 4.
  EXPECT_NEAR(runUntilItemChanges(), 12.0f, 3 * kFrame);
  EXPECT_EQ(name->text, "Two");
  EXPECT_NEAR(runUntilItemChanges(), 18.0f, 4 * kFrame);
  EXPECT_EQ(name->text, "Zero") << "and round again";
}

TEST_F(Carousel, ASingleItemFadesInOnceAndStaysOnShow) {
  // All three lists are cut together, because lists of unequal length keep the carousel hidden.
  carousel->URLs = {"game.zero"};
  carousel->videos = {clip("zero")};
  carousel->names = {"Zero"};
  show();
  runTo(0.6f);
  EXPECT_EQ(icon->color.a, 1.0f);
  float lowest = 1;
  // These 20 s would cover three full turns of 6 s, so a repeated fade would lower the minimum.
  for (int i = 0; i < 60 * 20; ++i) {
    world.frame();
    lowest = std::min(lowest, icon->color.a);
  }
  EXPECT_EQ(lowest, 1.0f) << "never blank between fades";
  EXPECT_EQ(name->text, "Zero");
}

TEST_F(Carousel, ShowingItAgainResumesTheItemItWasOnFromAFadeIn) {
  show();
  // The first item takes 6 s, so 8 s is 2 s into the second: its fade in is over and its hold has
  // begun.
  runTo(8.0f);  // item 1 on hold
  ASSERT_EQ(name->text, "One");
  object->setActive(false);
  world.runFrames(120);
  // The 2 s spent hidden neither advance the index nor set it back to 0.
  EXPECT_EQ(carousel->currentIndex(), 1);

  show();
  EXPECT_EQ(name->text, "One");
  EXPECT_LT(icon->color.a, 0.1f);
  runTo(0.5f + kFrame);
  EXPECT_EQ(icon->color.a, 1.0f);
  // The item gets its full 6 s again, not what was left of its first turn.
  EXPECT_NEAR(runUntilItemChanges(), 6.0f, 2 * kFrame);
  EXPECT_EQ(name->text, "Two");
}

TEST(CarouselGuard, StaysInvisibleWhenItsListsOrHoldersDontMatch) {
  struct Case {
    const char* name;
    void (*spoil)(selfAdsCarroussel&);
  };
  const Case cases[] = {
      {"no games", [](selfAdsCarroussel& c) { c.URLs.clear(); c.videos.clear(); c.names.clear(); }},
      {"a clip short", [](selfAdsCarroussel& c) { c.videos.pop_back(); }},
      {"a name too many", [](selfAdsCarroussel& c) { c.names.push_back("Extra"); }},
      {"no image", [](selfAdsCarroussel& c) { c.iconHolder = nullptr; }},
      {"no text", [](selfAdsCarroussel& c) { c.nameHolder = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CarouselScene s;
    c.spoil(*s.carousel);
    // Both alphas start at 1, so a 0 afterwards must come from the carousel. A holder that was
    // taken away stays at 1, since the carousel no longer has a way to reach it.
    s.icon->color.a = 1;
    s.name->color.a = 1;
    s.show();
    s.world.runFrames(90);
    EXPECT_EQ(s.icon->color.a, s.carousel->iconHolder ? 0.0f : 1.0f);
    EXPECT_EQ(s.name->color.a, s.carousel->nameHolder ? 0.0f : 1.0f);
    EXPECT_EQ(s.carousel->runningRoutines(), 0);
    AddressCapture addresses;
    s.carousel->OpenGame();
    // A tap depends on the URL list alone: with a clip short or a holder missing it still opens
    // the first game.
    EXPECT_EQ(addresses.opened.size(), s.carousel->URLs.empty() ? 0u : 1u) << "a tap on no game does nothing";
  }
}

TEST_F(Carousel, ATapOpensTheStorePageOfTheItemOnShowEvenMidFade) {
  AddressCapture addresses;
  show();
  runTo(0.2f);
  carousel->OpenGame();
  // The second item runs from 6 s to 12 s and fades from 11.5 s, so 11.8 s is well inside its fade
  // out.
  runTo(11.8f);  // item 1 fading out
  ASSERT_EQ(name->text, "One");
  ASSERT_LT(icon->color.a, 1.0f);
  carousel->OpenGame();
  EXPECT_EQ(addresses.opened,
            (std::vector<std::string>{"market://details?id=game.zero", "market://details?id=game.one"}));
}

TEST(OwnGames, TheAppsOwnGamesOpenInsideTheAppAndOthersGoOn) {
  std::vector<OwnGames::Game> opened;
  // The opener just records the game, so the test sees the choice without a scene being changed.
  OwnGames::setOpener([&](OwnGames::Game g) { opened.push_back(g); });
  AddressCapture others;
  EXPECT_EQ(tp::App::openAddress(OwnGames::storeAddress(OwnGames::Game::Tower)), tp::App::OpenResult::HandledInApp);
  EXPECT_EQ(tp::App::openAddress("market://details?id=app.twinplay.maze"), tp::App::OpenResult::HandledInApp);
  // Two near misses, one shorter and one longer than an own game's id, show that the whole id must
  // match and not just its beginning.
  tp::App::openAddress("market://details?id=app.twinplay");
  tp::App::openAddress("market://details?id=app.twinplay.tower.extra");
  EXPECT_EQ(opened, (std::vector<OwnGames::Game>{OwnGames::Game::Tower, OwnGames::Game::Maze}));
  EXPECT_EQ(others.opened, (std::vector<std::string>{"market://details?id=app.twinplay",
                                                     "market://details?id=app.twinplay.tower.extra"}));

  // The opener is shared by the whole process, so clearing it also keeps the reference to the
  // local list from outliving this test.
  OwnGames::setOpener({});
  tp::App::openAddress(OwnGames::storeAddress(OwnGames::Game::Tower));
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(others.opened.size(), 3u) << "without an opener the address goes on to the system";
}

}  // namespace
