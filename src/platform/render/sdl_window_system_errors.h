#pragma once
// A window taken away by another client (destroyed, or its connection killed) ends the
// run as a quit would: at the end of the frame, with everything a quit does at exit.
// Left alone, the window system's library prints the error and ends the process.
struct SDL_Window;

namespace tp {

// Watches the window system under `window` (X11; other systems report a closed window
// as a quit event already).
void endRunOnWindowSystemErrors(SDL_Window* window);

// True once the window was taken away: it must not be closed again at exit, where SDL
// would wait forever for the window system to unmap it.
bool windowTakenAway();

}  // namespace tp
