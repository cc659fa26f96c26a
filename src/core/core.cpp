/*
 * Seeds the preference store with starting values. Each key is tested on its own, so a store that
 * holds only some of them gets just the missing ones.
 */
#include "core/core.h"

#include "platform/app/date_time.h"
#include "platform/prefs/pref_store.h"

void Core::InitStoredSettings() {
  tp::PrefStore& store = tp::prefs();
  // One clock reading serves both dates, so on an empty store PREVAD is set exactly 300 seconds
  // before INSTALLDATE.
  const tp::DateTime now = tp::Clock::utcNow();
  if (!store.hasKey("INSTALLDATE")) store.setString("INSTALLDATE", tp::formatStoredDateTime(now));
  if (!store.hasKey("SOUND_ON")) store.setInt("SOUND_ON", 1);
  // Five minutes in the past, so the first interstitial is allowed at once.
  if (!store.hasKey("PREVAD")) store.setString("PREVAD", tp::formatStoredDateTime(now.plusSeconds(-5 * 60)));
  if (!store.hasKey("REWARD_STATUS")) store.setInt("REWARD_STATUS", 0);
  if (!store.hasKey("REWARD_TYPE")) store.setInt("REWARD_TYPE", 1);
  if (!store.hasKey("SKIN")) store.setInt("SKIN", 0);
  if (!store.hasKey("SKIN0")) store.setInt("SKIN0", 1);
  if (!store.hasKey("POINTS")) store.setInt("POINTS", 0);
}
