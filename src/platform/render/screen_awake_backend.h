#pragma once
// The window's side of ScreenAwake: one file per target (screen_awake_backend.cpp for
// the desktop, web_screen_awake_backend.cpp for the page).
namespace tp::ScreenAwake {

void holdScreenOn(bool on);

}  // namespace tp::ScreenAwake
