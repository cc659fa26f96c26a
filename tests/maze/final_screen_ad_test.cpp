/*
 * Checks that the stored AdCount rises by one each time an object holding a FinalScreenAd is
 * activated and a frame runs, and that it never passes INT_MAX.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "services/final_screen_ad.h"

namespace {

TEST(FinalScreenAd, EachShowingOfTheFinalScreenCountsOnce) {
  tp::installPrefs(tp::PrefStore::openInMemory());
  tp::World world;
  tp::SceneObject& screen = world.create("FinalScreen");
  screen.setActive(false);
  screen.add<FinalScreenAd>();
  EXPECT_FALSE(tp::prefs().hasKey("AdCount"));
  for (int shown = 1; shown <= 3; ++shown) {
    screen.setActive(true);
    world.frame();
    EXPECT_EQ(tp::prefs().getInt("AdCount"), shown);
    screen.setActive(false);
    world.frame();
  }
  // A direct call leaves the count at 3: it is the showing that counts, not this method.
  screen.get<FinalScreenAd>()->ShowInterstitial();
  EXPECT_EQ(tp::prefs().getInt("AdCount"), 3);
}

TEST(FinalScreenAd, TheCountStopsAtItsLargestValue) {
  tp::installPrefs(tp::PrefStore::openInMemory());
  tp::World world;
  tp::SceneObject& screen = world.create("FinalScreen");
  screen.setActive(false);
  screen.add<FinalScreenAd>();
  // A hand-edited store: the largest count, and one just below it.
  for (const auto& [stored, counted] : {std::pair{INT_MAX, INT_MAX}, std::pair{INT_MAX - 1, INT_MAX}}) {
    // INT_MAX - 1 may still rise by one, but INT_MAX has to stay put, since adding to it would
    // overflow a signed int.
    tp::prefs().setInt("AdCount", stored);
    screen.setActive(true);
    world.frame();
    EXPECT_EQ(tp::prefs().getInt("AdCount"), counted);
    screen.setActive(false);
    world.frame();
  }
}

}  // namespace
