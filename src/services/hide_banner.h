#pragma once
// Stands where a banner would be hidden; no banner is shown, so it does nothing.
#include "platform/engine/world.h"

class HideBanner : public tp::BehaviourOf<HideBanner> {};
