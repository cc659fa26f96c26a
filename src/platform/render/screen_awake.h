#pragma once
// Keeping the screen on while a game is in play: a phone dims and locks a screen nobody
// touches, and a player who watches the computer's turn or plans a move touches nothing.
// The games say when they are in play; the window's backend holds the screen on then
// and lets it go otherwise (a page: the Screen Wake Lock, given up by the browser while
// the tab is hidden and asked for again when it shows; a desktop window: the screen
// saver held off).
namespace tp::ScreenAwake {

// Called as often as wanted (every frame is fine); only changes reach the backend.
void setWanted(bool inPlay);
bool wanted();

}  // namespace tp::ScreenAwake
