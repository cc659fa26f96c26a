/*
 * Builds the service screens with the same placing functions the scenes use, presses their buttons
 * and checks what follows in the preferences, the materials, the reported events and the opened
 * addresses. The shop runs in a UiRun, which has analytics ready before its scene loads, because
 * its events are part of the result. The rating test sets up the same pieces by hand so that it
 * can load its scene twice. The promo card and the portrait need no analytics and use a plain
 * world.
 */
#include <gtest/gtest.h>

#include "address_capture.h"
#include "analytics_run.h"
#include "platform/app/date_time.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_builders.h"
#include "scenes/services_analytics.h"
#include "scenes/services_carousel.h"
#include "scenes/services_character_portrait.h"
#include "scenes/services_character_skins.h"
#include "scenes/services_promo_clips.h"
#include "scenes/services_rating.h"
#include "scenes/services_rewarded_video.h"
#include "scenes/services_shop.h"
#include "services/shop_item.h"

namespace {

namespace ui = tp::ui;

// The analytics run with a fresh store, and a scene of the given services.
struct UiRun : AnalyticsRun {
  explicit UiRun(std::function<void(tp::World&)> build) {
    // The empty store is in place before the scene is built, so the shop starts with nothing
    // unlocked and the first character selected.
    previousStore = tp::installPrefs(tp::PrefStore::openInMemory());
    EXPECT_TRUE(waitUntilReady());
    world.registerScene("Services", [build](tp::World& w) { build(w); });
    world.loadSceneNow("Services");
    world.frame();
  }
  ~UiRun() { tp::installPrefs(std::move(previousStore)); }
  tp::UiButton& button(tp::SceneObject& root, const char* path) const {
    // Searched below the given object and not the whole world, so paths can be written relative to
    // a card.
    tp::SceneObject* o = root.findChild(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->get<tp::UiButton>();
  }
  std::unique_ptr<tp::PrefStore> previousStore;
};

TEST(ShopScene, OpensBrowsesUnlocksSelectsAndDressesTheMascot) {
  // Declared before run, because the builder fills them during its construction and they must
  // outlive it.
  CharacterShop shop;
  tp::UiButton* open = nullptr;
  tp::SceneObject* mascot = nullptr;
  UiRun run([&](tp::World& w) {
    // The shop comes first, since both the button that opens it and the mascot that wears its
    // material are given the finished shop.
    shop = placeCharacterShop(w);
    // Unlocking goes through a rewarded video, so the scene needs a player for it.
    placeRewardedVideo(w, OwnGames::Game::Maze);
    open = &placeShopButton(ui::canvas(w, "Menu"), tp::UiRect::at({0, 0}, {20, 20}, {180, 200}), shop);
    mascot = &placeCharacterMascot(w, shop, {0, 0, 0});
  });
  const auto& skins = characterSkins();
  ASSERT_EQ(skins.size(), 15u);
  // No character has been chosen in the new store, so the mascot starts in the skin at index 0.
  EXPECT_EQ(shop.characterMaterial->mainTexture, skins[0].texture);

  open->activate();
  ASSERT_TRUE(shop.panel->activeInHierarchy());
  tp::SceneObject& card = *shop.panel->findChild("Card");
  run.button(card, "Right").activate();
  EXPECT_EQ(shop.shop->variable, 1);
  run.button(card, "Item1/Lock/Unlock").activate();
  EXPECT_EQ(tp::prefs().getInt("Unlocked1"), 0) << "not before the video is watched";
  ASSERT_TRUE(RewardedVideo::instance && RewardedVideo::instance->playing());
  // Eight seconds of frames outlast the video, and the reward is granted by then.
  run.world.runFrames(60 * 8);
  EXPECT_FALSE(RewardedVideo::instance->playing());
  EXPECT_EQ(tp::prefs().getInt("Unlocked1"), 1);
  EXPECT_FALSE(card.findChild("Item1/Lock")->activeSelf());
  run.button(card, "Item1/Use").activate();
  EXPECT_EQ(tp::prefs().getInt("CurrentUnicorn"), 1);
  EXPECT_TRUE(card.findChild("Item1/Tick")->activeSelf());
  run.button(card, "Done").activate();
  EXPECT_FALSE(shop.panel->activeInHierarchy());
  EXPECT_EQ(shop.characterMaterial->mainTexture, skins[1].texture) << "the mascot wears it";

  const auto events = run.events();
  // Session start, menu opened, character unlocked and menu closed: browsing with the arrow and
  // choosing a character add no events of their own.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1].name, "menu_opened");
  EXPECT_EQ(events[2].name, "character_unlocked");
  EXPECT_EQ(events[2].parameters, (tp::AnalyticsParameters{tp::AnalyticsParameter::integer("character_id", 1),
                                                          tp::AnalyticsParameter::text("character_name", "Mint")}));
  EXPECT_EQ(events[3].name, "menu_closed");

  // Opening again starts at the first character with the right arrow back.
  shop.shop->RB->setActive(false);
  open->activate();
  EXPECT_EQ(shop.shop->variable, 0);
  EXPECT_TRUE(shop.shop->RB->activeSelf());
  // There is nothing to the left of index 0, so the left arrow stays hidden.
  EXPECT_FALSE(shop.shop->LB->activeSelf());
}

TEST(RatingScene, StarsRateAndNotNowIsThereFromTheStart) {
  tp::installPrefs(tp::PrefStore::openInMemory());
  rateUs* panel = nullptr;
  AnalyticsRun analytics;
  ASSERT_TRUE(analytics.waitUntilReady());
  // Thirty hours are past the 24 that the panel waits for.
  tp::prefs().setString("INSTALLDATE", tp::formatStoredDateTime(tp::Clock::utcNow().plusSeconds(-30 * 3600)));
  analytics.world.registerScene("Services", [&](tp::World& w) { panel = &placeRatingPanel(w); });
  analytics.world.loadSceneNow("Services");
  tp::SceneObject& root = panel->object();
  ASSERT_TRUE(root.activeSelf());
  tp::SceneObject& notNow = *root.findChild("Card/NotNow");
  EXPECT_TRUE(notNow.activeInHierarchy()) << "with the stars from the first frame";
  notNow.get<tp::UiButton>()->activate();
  EXPECT_FALSE(root.activeSelf());
  EXPECT_FALSE(tp::prefs().hasKey("RATESCORE")) << "not now is no rating";

  // Declining left no score in the store, so the next load asks again. It also makes a new panel,
  // which is why the object is fetched anew.
  analytics.world.loadSceneNow("Services");
  tp::SceneObject& again = panel->object();
  ASSERT_TRUE(again.activeSelf());
  AddressCapture addresses;
  again.findChild("Card/Stars/Star4")->get<tp::UiButton>()->activate();
  EXPECT_EQ(tp::prefs().getInt("RATESCORE"), 4);
  EXPECT_FALSE(again.activeSelf());
  EXPECT_EQ(addresses.opened, std::vector<std::string>{"market://details?id=app.twinplay"});
  // The first visit gives an open and a close, the second an open, the rating and a close, so the
  // rating is reported before its panel goes.
  EXPECT_EQ(analytics.eventNames(), (std::vector<std::string>{"session_start", "menu_opened", "menu_closed",
                                                              "menu_opened", "rating_given", "menu_closed"}));
}

TEST(PromoCard, PlaysTheOtherGamesClipAndATapOpensThatGameInsideTheApp) {
  tp::World world;
  selfAdsCarroussel* card = nullptr;
  world.registerScene("Menu", [&](tp::World& w) {
    card = &placePromoCard(ui::canvas(w, "Menu"), tp::UiRect::at({1, 0}, {-20, 20}, {230, 310}), OwnGames::Game::Tower);
  });
  world.loadSceneNow("Menu");
  // One second is past the 0.5 s fade in, so the picture must be fully opaque by now.
  world.runFrames(60);
  EXPECT_EQ(card->vPlayer->clip(), towerPromoClip());
  EXPECT_EQ(card->nameHolder->text, "Block Tower");
  EXPECT_EQ(card->iconHolder->color.a, 1.0f);
  const tp::Texture& frame = *card->iconHolder->texture;
  // Two distant points of the frame are compared, since a blank texture would have the same colour
  // at both.
  EXPECT_NE(frame.pixel(2, 2), frame.pixel(frame.width() / 2, frame.height() / 4)) << "a picture, not a blank";

  std::vector<OwnGames::Game> opened;
  OwnGames::setOpener([&](OwnGames::Game g) { opened.push_back(g); });
  // The button sits on the card's own object, so a tap on the card opens the game. The opener set
  // above catches it, and it is cleared at once because it refers to a local list.
  card->object().get<tp::UiButton>()->activate();
  OwnGames::setOpener({});
  EXPECT_EQ(opened, std::vector<OwnGames::Game>{OwnGames::Game::Tower});
}

TEST(CharacterPortrait, WearsTheMaterialsTextureAndFollowsItsChanges) {
  tp::World world;
  auto material = tp::makeMaterial(tp::Color::white());
  // A texture of one plain colour, so the body has that colour wherever the drawing samples it.
  material->mainTexture = std::make_shared<tp::Texture>(4, 4, tp::Color(1, 0, 0, 1));
  tp::UiRawImage* image = nullptr;
  world.registerScene("C", [&](tp::World& w) {
    image = &ui::rawImage(ui::canvas(w, "C"), "Portrait", tp::UiRect::stretched());
    auto& portrait = image->object().add<CharacterPortrait>();
    portrait.source = material;
    portrait.target = image;
  });
  world.loadSceneNow("C");
  // The middle of the body, on the 128-pixel drawing.
  EXPECT_EQ(image->texture->pixel(60, 56), tp::Color(1, 0, 0, 1));
  // A point near the corner lies outside the figure and must stay transparent, whatever the
  // material wears.
  EXPECT_EQ(image->texture->pixel(2, 125).a, 0.0f) << "clear around the character";
  // The material gets a new texture object while the portrait is told nothing, so the portrait has
  // to notice the change itself within the next frame.
  material->mainTexture = std::make_shared<tp::Texture>(4, 4, tp::Color(0, 0, 1, 1));
  world.frame();
  EXPECT_EQ(image->texture->pixel(60, 56), tp::Color(0, 0, 1, 1));
}

}  // namespace
