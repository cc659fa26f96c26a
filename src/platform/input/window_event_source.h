#pragma once
// Reads the events of the window the app draws in: the SDL event queue on the desktop,
// the canvas's touch, mouse and key events in the browser. One backend file per target.
#include <memory>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/window_event.h"

namespace tp {

class WindowEventSource {
 public:
  struct Received {
    bool quit = false;
    std::vector<InputEvent> input;
    std::vector<WindowEvent> window;
  };

  WindowEventSource();
  ~WindowEventSource();
  WindowEventSource(const WindowEventSource&) = delete;
  WindowEventSource& operator=(const WindowEventSource&) = delete;

  // What arrived since the last call, in order.
  void poll(Received& out);

  struct State;  // the backend's own

 private:
  std::unique_ptr<State> state_;
};

}  // namespace tp
