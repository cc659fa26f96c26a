/*
 * Keeps the surface size in two globals; a zero or negative side leaves its old value.
 */
#include "platform/render/screen.h"

namespace tp::Screen {
namespace {
int g_width = kDefaultWidth;
int g_height = kDefaultHeight;
}  // namespace

int width() { return g_width; }
int height() { return g_height; }
void setSize(int w, int h) {
  if (w > 0) g_width = w;
  if (h > 0) g_height = h;
}

}  // namespace tp::Screen
