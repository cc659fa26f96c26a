#pragma once
// What happened to the window (or the page's canvas), as the input system reports it
// to its window listeners.
namespace tp {

struct WindowEvent {
  enum class Kind { Shown, Exposed, Resized, Other };
  Kind kind = Kind::Other;
  int width = 0, height = 0;  // Resized: the new size in window points
};

}  // namespace tp
