/*
 * Remembers the last wish and calls holdScreenOn only when it flips, starting from not wanted.
 */
#include "platform/render/screen_awake.h"
#include "platform/render/screen_awake_backend.h"

namespace tp::ScreenAwake {
namespace {
bool g_wanted = false;
}  // namespace

void setWanted(bool inPlay) {
  if (inPlay == g_wanted) return;
  g_wanted = inPlay;
  holdScreenOn(inPlay);
}

bool wanted() { return g_wanted; }

}  // namespace tp::ScreenAwake
