/*
 * Translates SDL events into the game's own input events, giving nothing for those the game has no
 * use for. Positions are scaled to screen pixels and flipped to a bottom-left origin, and SDL's
 * finger ids are mapped to small numbers that are free again once the finger lifts. That mapping
 * is the only state kept between events.
 */
#include "platform/input/sdl_event_translator.h"

#include <SDL_video.h>

#include <algorithm>

#include "platform/render/screen.h"

namespace tp {

Key keyFromSdl(SDL_Keycode code) {
  // The offsets need Key's letters, digits and function keys to be in unbroken runs like SDL's:
  // SDLK_c is 2 past SDLK_a and gives the key 2 past Key::A.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // the phone's back button
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    default: return Key::Unknown;
  }
}

// For a 800 by 600 window on a 1600 by 1200 surface both scales are 2, so the point (10, 20)
// becomes (20, 1158): 600 - 1 - 20 = 579, times 2.
Vec2 SdlEventTranslator::windowPointToPixels(Uint32 windowId, int x, int y) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  int pw = 0, ph = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &pw, &ph);
  // The drawing surface may have more pixels than the window has points (high DPI).
  const float sx = pw > 0 ? w / static_cast<float>(pw) : 1.0f;
  const float sy = ph > 0 ? h / static_cast<float>(ph) : 1.0f;
  // If the window or its size is unknown, the scale is 1 and the screen's own height is used for
  // the flip.
  const float pointsHigh = ph > 0 ? static_cast<float>(ph) : h;
  return {static_cast<float>(x) * sx, (pointsHigh - 1.0f - static_cast<float>(y)) * sy};
}

// SDL gives finger positions as fractions of the window from its top left, so y = 0.25 on a screen
// 800 high becomes 600.
Vec2 SdlEventTranslator::fingerToPixels(float x, float y) {
  return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

// A finger is known by its device and SDL id together. A new one gets the lowest id not in use:
// with 0 and 1 down, lifting 0 makes the next finger 0 again.
int SdlEventTranslator::idFor(SDL_TouchID device, SDL_FingerID finger) {
  for (const Finger& f : fingers_)
    if (f.device == device && f.finger == finger) return f.id;
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
  fingers_.push_back({device, finger, id});
  return id;
}

void SdlEventTranslator::release(SDL_TouchID device, SDL_FingerID finger) {
  std::erase_if(fingers_, [&](const Finger& f) { return f.device == device && f.finger == finger; });
}

std::optional<InputEvent> SdlEventTranslator::translate(const SDL_Event& e) {
  using Type = InputEvent::Type;
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL can make touches out of the mouse and mouse events out of touches. Both kinds are
      // dropped, here and in the mouse cases below, so that one action is not counted twice.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      const Vec2 p = fingerToPixels(e.tfinger.x, e.tfinger.y);
      const int id = idFor(e.tfinger.touchId, e.tfinger.fingerId);
      if (e.type == SDL_FINGERUP) {
        // The id was looked up before this, because the release forgets it.
        release(e.tfinger.touchId, e.tfinger.fingerId);
        return InputEvent::touch(Type::TouchEnd, id, p);
      }
      return InputEvent::touch(e.type == SDL_FINGERDOWN ? Type::TouchBegin : Type::TouchMove, id, p);
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return InputEvent::mouseMove(windowPointToPixels(e.motion.windowID, e.motion.x, e.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      int button = -1;
      if (e.button.button == SDL_BUTTON_LEFT) button = 0;
      if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
      if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
      if (button < 0) return std::nullopt;
      return InputEvent::mouseButton(e.type == SDL_MOUSEBUTTONDOWN, button);
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      // With flipped ("natural") scrolling SDL reports both axes reversed; the factor turns them
      // back.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      return InputEvent::wheel(Vec2{e.wheel.preciseX, e.wheel.preciseY} * flip);
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The system's auto-repeat is no new press.
      if (e.key.repeat) return std::nullopt;
      const Key k = keyFromSdl(e.key.keysym.sym);
      if (k == Key::Unknown) return std::nullopt;
      return InputEvent::keyEvent(e.type == SDL_KEYDOWN, k);
    }
    default: return std::nullopt;
  }
}

}  // namespace tp
