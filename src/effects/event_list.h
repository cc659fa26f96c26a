#pragma once
// An event list set in the scene: the calls it makes, in order, when it fires.
#include "platform/ui/ui_event.h"

using EventList = tp::UiEvent<>;
