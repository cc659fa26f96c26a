#include "platform/render/screen_awake_backend.h"

#include <SDL.h>

namespace tp::ScreenAwake {

// Without a window (headless) SDL has no video and both calls do nothing.
void holdScreenOn(bool on) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace tp::ScreenAwake
