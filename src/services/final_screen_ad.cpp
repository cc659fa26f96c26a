/*
 * Adds one to a stored count whenever the object becomes active.
 */
#include "services/final_screen_ad.h"

#include "core/saturating.h"
#include "platform/prefs/pref_store.h"

void FinalScreenAd::becameActive() {
  tp::prefs().setInt("AdCount", saturatingAdd(tp::prefs().getInt("AdCount", 0), 1));
}

void FinalScreenAd::ShowInterstitial() {}
