/*
 * Checks that the ad counter goes up by one each time the final screen is switched on.
 */
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "services/final_screen_ad.h"

namespace {

TEST(FinalScreenAd, EachShowingOfTheFinalScreenCountsOnce) {
  tp::installPrefs(tp::PrefStore::openInMemory());
  tp::World world;
  tp::SceneObject& screen = world.create("FinalScreen");
  // Switched off before the component is added, so nothing is counted until the first showing.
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
  // Calling the method directly leaves the count alone.
  screen.get<FinalScreenAd>()->ShowInterstitial();
  EXPECT_EQ(tp::prefs().getInt("AdCount"), 3);
}

}  // namespace
