#pragma once
// Turns SDL's events into InputEvents: window points to drawing-surface pixels with y
// flipped (the origin at the bottom left), SDL's finger ids to small ids (the lowest
// free one from 0, as phones number fingers), SDL keycodes to Key.
#include <SDL_events.h>

#include <optional>
#include <vector>

#include "platform/input/input_event.h"

namespace tp {

Key keyFromSdl(SDL_Keycode code);

class SdlEventTranslator {
 public:
  // The event the game reads for `e`, or nothing (not input, a key repeat, or a mouse
  // event that SDL made up from a touch, since the touch itself is reported).
  std::optional<InputEvent> translate(const SDL_Event& e);

  // Window points to pixels of the drawing surface (tp::Screen), bottom-left origin.
  static Vec2 windowPointToPixels(Uint32 windowId, int x, int y);
  // SDL's normalised finger position (0..1 over the window, y down) to pixels.
  static Vec2 fingerToPixels(float x, float y);

 private:
  struct Finger {
    SDL_TouchID device;
    SDL_FingerID finger;
    int id;
  };
  int idFor(SDL_TouchID device, SDL_FingerID finger);
  void release(SDL_TouchID device, SDL_FingerID finger);
  std::vector<Finger> fingers_;
};

}  // namespace tp
