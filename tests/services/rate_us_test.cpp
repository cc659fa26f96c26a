/*
 * Checks when the rating panel shows itself and what a rating leaves behind. The panel decides
 * while its scene loads, so each case first prepares the stored values and then reloads the scene
 * through shownAfterLoad. The clock, the network override and the preference store are shared by
 * the whole process; the fixture takes them over and its destructor gives them back.
 */
#include <gtest/gtest.h>

#include <optional>

#include "address_capture.h"
#include "platform/app/date_time.h"
#include "platform/app/network.h"
#include "platform/engine/world.h"
#include "platform/prefs/pref_store.h"
#include "services/rate_us.h"

namespace {

// The rating panel in a scene of its own, with the clock, the network and the store set.
class RatingPrompt : public ::testing::Test {
 protected:
  RatingPrompt() {
    previousStore = tp::installPrefs(tp::PrefStore::openInMemory());
    // The clock reads the member on each call, so a test moves time simply by changing now.
    tp::Clock::setUtcNowForTesting([this] { return now; });
    world.registerScene("Gameplay", [this](tp::World& w) {
      rateUs& r = w.create("RatePanel").add<rateUs>();
      r.PackageName = "app.twinplay";
      // Each load creates a new panel, so the pointer is renewed here and one kept from an earlier
      // load must not be used.
      panel = &r;
    });
  }
  ~RatingPrompt() override {
    tp::Clock::setUtcNowForTesting({});
    tp::Network::setOverride(tp::Network::Override::Auto);
    tp::installPrefs(std::move(previousStore));
  }

  void installedHoursAgo(double hours) {
    // Written in the same stored format that the panel reads, counted back from the test's clock
    // and not from the real one.
    tp::prefs().setString("INSTALLDATE", tp::formatStoredDateTime(tp::DateTime::fromInstant(now).plusSeconds(-hours * 3600)));
  }
  bool shownAfterLoad(bool network) {
    tp::Network::setOverride(network ? tp::Network::Override::On : tp::Network::Override::Off);
    world.loadSceneNow("Gameplay");
    // The panel hides by switching its own object off, so an active object after the load means it
    // chose to show.
    return panel->object().activeSelf();
  }

  std::unique_ptr<tp::PrefStore> previousStore;
  tp::DateTime::Instant now = tp::DateTime{2024, 6, 1, 12, 0, 0}.instant();
  tp::World world;
  rateUs* panel = nullptr;
};

TEST_F(RatingPrompt, ShowsOnceTheHoursHavePassedAndANetworkIsThere) {
  struct Case {
    const char* name;
    std::optional<double> hoursAgo;  // nothing: no install date stored
    bool network;
    bool rated;
    bool shown;
  };
  // The limit is inclusive: 24 hours are enough and 23.9 are not.
  const Case cases[] = {
      {"23.9 hours", 23.9, true, false, false},
      {"24 hours", 24, true, false, true},
      {"a month", 720, true, false, true},
      {"a month without network", 720, false, false, false},
      {"a month, already rated", 720, true, true, false},
      {"first start", std::nullopt, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case, so neither an install date nor a score carries over; "first
    // start" relies on having no date at all.
    tp::installPrefs(tp::PrefStore::openInMemory());
    if (c.hoursAgo) installedHoursAgo(*c.hoursAgo);
    // A low score of 2 is enough to count as rated.
    if (c.rated) tp::prefs().setInt("RATESCORE", 2);
    EXPECT_EQ(shownAfterLoad(c.network), c.shown);
  }
}

TEST_F(RatingPrompt, FirstStartStoresTheInstallDateAndAnUnreadableOneKeepsItHidden) {
  // Loaded for its side effect, the storing of the date, so the result is ignored.
  shownAfterLoad(true);
  const auto stored = tp::parseStoredDateTime(tp::prefs().getString("INSTALLDATE"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->instant(), now);

  tp::prefs().setString("INSTALLDATE", "31.05.2024 12:00:00");  // another culture's text
  // A year on, the age alone would bring the panel up, so it stays hidden because the date can't
  // be read.
  now += std::chrono::hours(24 * 365);
  EXPECT_FALSE(shownAfterLoad(true));
  EXPECT_EQ(tp::prefs().getString("INSTALLDATE"), "31.05.2024 12:00:00") << "a present date is kept";
}

TEST_F(RatingPrompt, ARatingIsStoredClosesThePanelAndAGoodOneOpensTheStorePage) {
  struct Case {
    int rating;
    bool opensStore;
  };
  // The values 3 and 4 stand on either side of the limit for opening the store page.
  const Case cases[] = {{1, false}, {3, false}, {4, true}, {5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rating);
    tp::installPrefs(tp::PrefStore::openInMemory());
    installedHoursAgo(48);
    ASSERT_TRUE(shownAfterLoad(true));
    AddressCapture addresses;
    panel->Rate(c.rating);
    EXPECT_EQ(tp::prefs().getInt("RATESCORE"), c.rating);
    EXPECT_FALSE(panel->object().activeSelf());
    EXPECT_EQ(addresses.opened, c.opensStore ? std::vector<std::string>{"market://details?id=app.twinplay"}
                                             : std::vector<std::string>{});
    // The date is still 48 hours old and the network is on, so the stored score is what keeps the
    // panel hidden.
    EXPECT_FALSE(shownAfterLoad(true)) << "never again after a rating";
  }
}

}  // namespace
