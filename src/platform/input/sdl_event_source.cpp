/*
 * Drains SDL's queue and sorts it into a quit flag, window events and translated input. The
 * translator lives as long as the source, because its finger ids must last from one poll to the
 * next.
 */
#include <SDL.h>

#include "platform/input/sdl_event_translator.h"
#include "platform/input/window_event_source.h"

namespace tp {
namespace {

WindowEvent windowEventFrom(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SHOWN: return {WindowEvent::Kind::Shown};
    case SDL_WINDOWEVENT_EXPOSED: return {WindowEvent::Kind::Exposed};
    case SDL_WINDOWEVENT_SIZE_CHANGED: return {WindowEvent::Kind::Resized, e.data1, e.data2};
    default: return {};
  }
}

}  // namespace

struct WindowEventSource::State {
  SdlEventTranslator translator;
};

WindowEventSource::WindowEventSource() : state_(std::make_unique<State>()) {}
// Defined here, where State is a complete type, as deleting it through a unique_ptr requires.
WindowEventSource::~WindowEventSource() = default;

void WindowEventSource::poll(Received& out) {
  // It is the only reader of SDL's queue, and reads it only once something started it.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event e;
  // A quit does not stop the loop, so events queued behind it are still delivered.
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT)
      out.quit = true;
    else if (e.type == SDL_WINDOWEVENT)
      out.window.push_back(windowEventFrom(e.window));
    else if (auto event = state_->translator.translate(e))
      out.input.push_back(*event);
  }
}

}  // namespace tp
