#include "platform/render/sdl_window_system_errors.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

// Last: the X11 headers define macros (None, Bool) that clash with ordinary names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace tp {
namespace {

bool taken = false;

void endRun(const std::string& why) {
  if (!taken) log::warning("window: " + why + "; ending the run as a quit");
  taken = true;
  if (World* world = World::currentOrNull()) world->requestQuit();
}

// Makes no request of its own: the handler may not talk to the server.
int onError(Display* display, XErrorEvent* event) {
  char text[128] = {};
  XGetErrorText(display, event->error_code, text, sizeof text);
  endRun(std::string("the window system refused a request (") + text + "), the window was taken away");
  return 0;
}

// The library calls this before its exit handler; the exit handler below decides.
int onConnectionLost(Display*) { return 0; }

// Returning lets the process go on with a display that refuses every later call.
void onConnectionLostExit(Display*, void*) { endRun("the connection to the window system was lost"); }

}  // namespace

bool windowTakenAway() { return taken; }

void endRunOnWindowSystemErrors(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSetErrorHandler(onError);
  XSetIOErrorHandler(onConnectionLost);
  XSetIOErrorExitHandler(info.info.x11.display, onConnectionLostExit, nullptr);
}

}  // namespace tp
