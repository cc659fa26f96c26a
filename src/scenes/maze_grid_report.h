#pragma once
// The run report's view of the maze of the day and of challenges: the grid in play as
// laid out (so that the desktop and the browser can be compared cell by cell), the
// result that the last daily or challenge panel showed, and the code last shared.
#include <nlohmann/json.hpp>

#include "platform/engine/world.h"

void addSpecialPlayReport(nlohmann::json& report, const tp::World& world);
