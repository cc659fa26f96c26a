/*
 * Clipboard access through SDL, with the share sheet, page link and text prompt answering that the
 * desktop has none.
 */
#include "platform/input/share.h"

#include <SDL.h>

namespace tp::Share {
namespace {
std::string g_copied;
}

bool copy(const std::string& text) {
  g_copied = text;
  return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0;
}

const std::string& lastCopied() { return g_copied; }

std::string pasted() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  // SDL allocates the text it returns, so it is released with SDL_free once out holds a copy.
  SDL_free(text);
  return out;
}

bool offer(const std::string&, const std::string&, const std::string&) { return false; }

std::string pageLink(const std::string&) { return {}; }

bool askForText(const std::string&, std::string&) { return false; }

}  // namespace tp::Share
