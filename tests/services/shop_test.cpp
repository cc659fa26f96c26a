/*
 * Drives a character shop through its clicks and checks the outcome in three places: the saved
 * preferences, the active flags of the scene objects and the textures on two materials. Every test
 * builds its own ShopScene, which installs an in-memory preference store and puts the former one
 * back when it goes, so saved values don't leak between tests. A value the shop must find on
 * opening is written after the scene is built and before open(), because activating the panel is
 * what sets the controller going.
 */
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "services/shop_controller.h"
#include "services/shop_item.h"

namespace {

// A shop panel with `count` characters, each with its lock and tick markers, and the
// two arrows; the panel is closed until a test opens it.
struct ShopScene {
  // The order matters: the store comes first, and the panel is switched off before the controller
  // is added. Opening then finds the items, skins and arrows already in place.
  explicit ShopScene(int count = 15) {
    previousStore = tp::installPrefs(tp::PrefStore::openInMemory());
    panel = &world.create("Shop");
    panel->setActive(false);
    shop = &panel->add<ShopController>();
    // Two separate materials, so a test can tell the character being previewed (Player) from the
    // one worn in the game (Main_PlayerMat).
    shop->Player = tp::makeMaterial(tp::Color::white());
    shop->Main_PlayerMat = tp::makeMaterial(tp::Color::white());
    for (int i = 0; i < count; ++i) {
      tp::SceneObject& item = world.create("Item" + std::to_string(i), panel);
      ShopItem& s = item.add<ShopItem>();
      s.ID = i;
      s.Lock = &world.create("Lock", &item);
      s.Tick = &world.create("Tick", &item);
      shop->items.push_back(&s);
      // A texture object of its own for each character: comparing the shared pointers then
      // identifies a skin, although all are 2 by 2.
      shop->Skins.push_back(std::make_shared<tp::Texture>(2, 2));
    }
    shop->RB = &world.create("RB", panel);
    shop->LB = &world.create("LB", panel);
    shop->LB->setActive(false);
  }
  // The body runs before the members are destroyed, so the former store is back in place by the
  // time the world and its objects go.
  ~ShopScene() { tp::installPrefs(std::move(previousStore)); }

  void open() { panel->setActive(true); }
  ShopItem& item(int i) const { return *shop->items[static_cast<std::size_t>(i)]; }
  // Which items' objects are shown.
  std::vector<int> shownItems() const {
    std::vector<int> shown;
    for (ShopItem* s : shop->items)
      if (s->object().activeSelf()) shown.push_back(s->ID);
    return shown;
  }
  bool locked(int i) const { return item(i).Lock->activeSelf(); }
  bool ticked(int i) const { return item(i).Tick->activeSelf(); }
  tp::TexturePtr skin(int i) const { return shop->Skins[static_cast<std::size_t>(i)]; }

  std::unique_ptr<tp::PrefStore> previousStore;
  tp::World world;
  tp::SceneObject* panel = nullptr;
  ShopController* shop = nullptr;
};

TEST(CharacterShop, FirstOpeningFreesCharacterZeroAndShowsItCurrent) {
  ShopScene s;
  s.open();
  EXPECT_EQ(tp::prefs().getInt("Unlocked0"), 1);
  // hasKey, not getInt: a missing key and a stored 0 must be told apart.
  EXPECT_FALSE(tp::prefs().hasKey("Unlocked1"));
  EXPECT_EQ(s.shownItems(), std::vector<int>{0});
  EXPECT_FALSE(s.locked(0));
  EXPECT_TRUE(s.ticked(0));
  EXPECT_EQ(ShopController::instance, s.shop);
  EXPECT_EQ(s.shop->variable, 0);
}

TEST(CharacterShop, ArrowsBrowseOneAtATimeAndHideAtTheEnds) {
  struct Case {
    const char* name;
    int rights, lefts;  // clicks from a fresh opening: all rights first, then the lefts
    int at;
    bool rightShown, leftShown;
  };
  // With 15 characters the index runs from 0 to 14. Sixteen rights stop at 14; two rights and four
  // lefts go 1, 2, 1, 0 and then stay at 0.
  const Case cases[] = {
      {"one right", 1, 0, 1, true, true},
      {"13 to 14", 14, 0, 14, false, true},
      {"past the last", 16, 0, 14, false, true},
      {"back from 14", 14, 1, 13, true, true},
      {"1 to 0", 1, 1, 0, true, false},
      {"past the first", 2, 4, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopScene s;
    s.open();
    for (int i = 0; i < c.rights; ++i) s.shop->RightArrowClick();
    for (int i = 0; i < c.lefts; ++i) s.shop->LeftArrowClick();
    EXPECT_EQ(s.shop->variable, c.at);
    EXPECT_EQ(s.shownItems(), std::vector<int>{c.at});
    EXPECT_EQ(s.shop->Player->mainTexture, s.skin(c.at));
    EXPECT_EQ(s.shop->RB->activeSelf(), c.rightShown);
    EXPECT_EQ(s.shop->LB->activeSelf(), c.leftShown);
    // In an empty store just character 0 gets unlocked, so the one on show has its lock in every
    // other position.
    EXPECT_EQ(s.locked(c.at), c.at != 0);
  }
}

TEST(CharacterShop, SelectingMakesTheCurrentCharacterAndClosingDressesTheGameOne) {
  ShopScene s;
  tp::prefs().setInt("Unlocked3", 1);
  s.open();
  for (int i = 0; i < 3; ++i) s.shop->RightArrowClick();
  s.shop->OnSelectSkin(3);
  EXPECT_EQ(tp::prefs().getInt("CurrentUnicorn"), 3);
  EXPECT_TRUE(s.ticked(3));
  // Selecting clears the lock markers of all 15 items, although just 0 and 3 are unlocked. A
  // marker is worked out again when its item is next shown, as character 4 proves below.
  for (int i = 0; i < 15; ++i) {
    EXPECT_FALSE(s.locked(i)) << i;
    EXPECT_EQ(s.ticked(i), i == 3) << i;
  }
  s.shop->RightArrowClick();
  EXPECT_TRUE(s.locked(4)) << "a lock comes back when its character is shown again";

  s.shop->OnClose();
  EXPECT_EQ(s.shop->Main_PlayerMat->mainTexture, s.skin(3));
  EXPECT_EQ(s.shop->Player->mainTexture, s.skin(0));
  EXPECT_FALSE(s.shop->LB->activeSelf());

  // Reopening starts the browsing at 0, not at the selected character.
  s.panel->setActive(false);
  s.open();
  EXPECT_EQ(s.shop->variable, 0);
  EXPECT_FALSE(s.ticked(0)) << "character 3 is the current one now";
}

TEST(CharacterShop, AWatchedVideoUnlocksTheRequestedCharacter) {
  ShopScene s;
  s.open();
  for (int i = 0; i < 5; ++i) s.shop->RightArrowClick();
  ASSERT_TRUE(s.locked(5));
  // The request and the unlock are separate steps. RewardedVideoComplete takes no index, so the
  // controller must remember the 5 in between.
  s.shop->RewarededVideo(5);
  EXPECT_EQ(tp::prefs().getInt("UnlockCharacter"), 1);
  EXPECT_FALSE(tp::prefs().hasKey("Unlocked5")) << "not before the video is over";
  s.shop->RewardedVideoComplete();
  EXPECT_EQ(tp::prefs().getInt("Unlocked5"), 1);
  EXPECT_EQ(s.shownItems(), std::vector<int>{5});
  EXPECT_FALSE(s.locked(5));
  EXPECT_EQ(s.shop->Player->mainTexture, s.skin(5));
}

TEST(CharacterShop, IndicesOutsideTheListsAreRefused) {
  ShopScene s;
  s.open();
  const tp::TexturePtr preview = s.shop->Player->mainTexture;
  // Valid indices are 0 to 14: one just below, the first one past the end, and one far out.
  for (int bad : {-1, 15, 99}) {
    SCOPED_TRACE(bad);
    s.shop->Select(bad);
    s.shop->OnSelectSkin(bad);
    s.shop->RewarededVideo(bad);
    EXPECT_FALSE(tp::prefs().hasKey("CurrentUnicorn"));
    EXPECT_FALSE(tp::prefs().hasKey("UnlockCharacter"));
    EXPECT_EQ(s.shop->Player->mainTexture, preview);
    EXPECT_TRUE(s.ticked(0));
    EXPECT_EQ(s.shop->unlockone, 0);
  }
  tp::prefs().setInt("CurrentUnicorn", 40);  // written elsewhere, out of range
  s.shop->OnClose();
  EXPECT_EQ(s.shop->Main_PlayerMat->mainTexture, nullptr) << "keeps what it wears";
}

TEST(CharacterShop, FewerCharactersStopTheArrowsAtTheLastAndNoneDoNothing) {
  ShopScene few(4);
  few.open();
  // Three clicks reach index 3, the last of four; the other three change nothing.
  for (int i = 0; i < 6; ++i) few.shop->RightArrowClick();
  EXPECT_EQ(few.shop->variable, 3);
  EXPECT_FALSE(few.shop->RB->activeSelf());

  // This scene installs its store over the one of `few`, which isn't used again. Locals are
  // destroyed in reverse order, so the two stores are put back in the right sequence.
  ShopScene none(0);
  none.open();
  none.shop->RightArrowClick();
  none.shop->LeftArrowClick();
  none.shop->OnClose();
  EXPECT_EQ(none.shop->variable, 0);
}

}  // namespace
