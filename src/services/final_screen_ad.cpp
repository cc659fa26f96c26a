/*
 * Adds one to a stored count on each activation, starting from 0 when none is stored.
 */
#include "services/final_screen_ad.h"

#include "platform/prefs/pref_store.h"

void FinalScreenAd::becameActive() { tp::prefs().setInt("AdCount", tp::prefs().getInt("AdCount", 0) + 1); }

void FinalScreenAd::ShowInterstitial() {}
