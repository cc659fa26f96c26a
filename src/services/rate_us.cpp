/*
 * Decides whether to prompt for a rating from two stored values: an install date written only when
 * absent, and a score whose mere presence ends the prompting.
 */
#include "services/rate_us.h"

#include "platform/app/app.h"
#include "platform/app/date_time.h"
#include "platform/app/network.h"
#include "platform/prefs/pref_store.h"

void rateUs::created() {
  // Hidden first, because ShowRatingPanel only ever switches the panel on.
  object().setActive(false);
  tp::PrefStore& store = tp::prefs();
  if (!store.hasKey("INSTALLDATE")) store.setString("INSTALLDATE", tp::formatStoredDateTime(tp::Clock::utcNow()));
  if (showAtStart) ShowRatingPanel();
}

void rateUs::ShowRatingPanel() {
  tp::PrefStore& store = tp::prefs();
  const auto installed = tp::parseStoredDateTime(store.getString("INSTALLDATE"));
  if (!installed) return;  // unreadable install date: the panel stays hidden
  if (store.hasKey("RATESCORE")) return;
  // Fractional hours, with an inclusive limit: 86400 seconds give 24.0, which meets the default of
  // 24.
  const double hours = tp::secondsBetween(*installed, tp::Clock::utcNow()) / 3600.0;
  if (hours >= HoursWaitingForRate && tp::Network::reachable()) object().setActive(true);
}

void rateUs::Rate(int rating) {
  // Stored for low ratings too, so these also stop later prompts.
  tp::prefs().setInt("RATESCORE", rating);
  object().setActive(false);
  if (rating >= minValueRating) tp::App::openAddress("market://details?id=" + PackageName);
}
