#pragma once
// The fixed view of the tower during setup and after a game.
#include "platform/engine/math.h"

inline constexpr tp::Vec3 kHomeCameraPosition{-13, 0, -13};
inline constexpr tp::Vec3 kHomeCameraAngles{15, 45, 0};

// Puts the main camera, if there is one, at the home pose.
void putMainCameraAtHome();
