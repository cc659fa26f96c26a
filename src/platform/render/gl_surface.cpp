#include "platform/render/gl_surface.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/sdl_window_system_errors.h"

#include "platform/render/gl_api.h"

namespace tp {
namespace {

// SDL counts the users of its video system, so each success here must be matched by one
// SDL_QuitSubSystem. When video is already running its driver is kept, even for an offscreen
// request. If the offscreen driver won't start, the default driver is tried with a hidden window.
bool initVideo(bool offscreen, std::string* error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;  // takes a reference
  if (offscreen) {
    // The offscreen driver draws through EGL without a display server; the hint is
    // lifted again so that it steers this start-up only.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (rc == 0) return true;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  if (error) *error = std::string("SDL video: ") + SDL_GetError();
  return false;
}

SDL_Window* sdlWindow(void* window) { return static_cast<SDL_Window*>(window); }

struct ContextKind {
  int profile, major, minor;
  bool es;
};

}  // namespace

// SDL's side of the window: its events mark the surface exposed and re-read the rate.
struct GlSurface::Backend {
  static int watchWindow(void* surface, SDL_Event* event);
  static void readRefreshRate(GlSurface& surface);
};

std::unique_ptr<GlSurface> GlSurface::openWindow(const std::string& title, int width, int height, bool vsync,
                                                 std::string* error) {
  return open(title, width, height, true, vsync, error);
}

std::unique_ptr<GlSurface> GlSurface::openOffscreen(int width, int height, std::string* error) {
  return open("offscreen", width, height, false, false, error);
}

namespace {
// A window asked for taller or wider than the display's usable area (a laptop screen
// under a portrait window) opens scaled down to fit it, its shape kept.
void fitToDisplay(int& width, int& height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const double scale = std::min({1.0, static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height});
  width = std::max(1, static_cast<int>(width * scale));
  height = std::max(1, static_cast<int>(height * scale));
}
}  // namespace

std::unique_ptr<GlSurface> GlSurface::open(const std::string& title, int width, int height, bool onScreen, bool vsync,
                                           std::string* error) {
  if (!initVideo(!onScreen, error)) return nullptr;
  if (onScreen) fitToDisplay(width, height);
  std::unique_ptr<GlSurface> s(new GlSurface());
  s->videoInitialised_ = true;
  s->onScreen_ = onScreen;
  s->width_ = width;
  s->height_ = height;
  const ContextKind kinds[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
  std::string lastError;
  for (const ContextKind& k : kinds) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, k.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, k.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, k.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // drawing goes to our own framebuffer
    Uint32 flags = SDL_WINDOW_OPENGL | (onScreen ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN);
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w) {
      lastError = SDL_GetError();
      continue;
    }
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) {
      lastError = SDL_GetError();
      SDL_DestroyWindow(w);
      continue;
    }
    std::string missing;
    if (!gl::load(SDL_GL_GetProcAddress, &missing)) {
      lastError = "missing " + missing;
      SDL_GL_DeleteContext(c);
      SDL_DestroyWindow(w);
      continue;
    }
    s->window_ = w;
    s->context_ = c;
    s->es_ = k.es;
    if (onScreen) {
      s->vsync_ = vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
      if (!s->vsync_) SDL_GL_SetSwapInterval(0);
      Backend::readRefreshRate(*s);
      SDL_AddEventWatch(&Backend::watchWindow, s.get());
      endRunOnWindowSystemErrors(w);
    }
    const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    s->description_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?") + " (" +
                      SDL_GetCurrentVideoDriver() + ")";
    return s;
  }
  if (error) *error = "no GL 3.3 or ES 3.0 context: " + lastError;
  return nullptr;  // the destructor gives the video reference back
}

GlSurface::~GlSurface() {
  // A window taken away is left to the end of the process: closing it or the video
  // system would wait for the window system to unmap a window it no longer has.
  if (windowTakenAway()) return;
  // The watch goes first because it reads window_, and destroying the window can raise events. The
  // context goes before its window, and the video system last.
  if (onScreen_ && window_) SDL_DelEventWatch(&Backend::watchWindow, this);
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(sdlWindow(window_));
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On a high-DPI display the drawable can have more pixels than the window's nominal size, so SDL
// is asked each time. Offscreen, the size requested at opening is returned.
void GlSurface::drawableSize(int* width, int* height) const {
  if (onScreen_ && window_) {
    SDL_GL_GetDrawableSize(sdlWindow(window_), width, height);
    return;
  }
  *width = width_;
  *height = height_;
}

void GlSurface::makeCurrent() {
  if (window_ && context_ && SDL_GL_GetCurrentContext() != context_)
    SDL_GL_MakeCurrent(sdlWindow(window_), static_cast<SDL_GLContext>(context_));
}

// SDL calls this as an event is queued, not when the loop polls it, so it is reached even while a
// resize holds the loop up. It only sets fields, and SDL ignores a watch's return value.
int GlSurface::Backend::watchWindow(void* surface, SDL_Event* event) {
  auto* self = static_cast<GlSurface*>(surface);
  if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(sdlWindow(self->window_)))
    return 0;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      self->exposed_ = true;
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      readRefreshRate(*self);
      self->exposed_ = true;
      break;
    default:
      break;
  }
  return 0;
}

void GlSurface::Backend::readRefreshRate(GlSurface& surface) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(sdlWindow(surface.window_));
  // SDL reports a rate of 0 when it doesn't know it; that, or a failed query, falls back to 60.
  const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
  surface.refreshRate_ = known ? mode.refresh_rate : 60;
}

void GlSurface::hide() {
  // A window taken away is not there to unmap: SDL would wait for it forever.
  if (onScreen_ && window_ && !windowTakenAway()) SDL_HideWindow(sdlWindow(window_));
}

void GlSurface::present() {
  if (onScreen_ && window_) SDL_GL_SwapWindow(sdlWindow(window_));
}

// A window's context is never taken away; the caller has logged why it can't draw.
void GlSurface::cannotDraw(const std::string&) {}

}  // namespace tp
