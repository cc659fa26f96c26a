/*
 * Holds the drawing surface's size, insets and density as process-wide state; the setters correct
 * out-of-range input, so the getters simply return what is stored.
 */
#include "platform/render/screen.h"

#include <algorithm>

namespace tp::Screen {
namespace {
int g_width = kDefaultWidth;
int g_height = kDefaultHeight;
Insets g_insets;
float g_pixelsPerPoint = 1;
}  // namespace

int width() { return g_width; }
int height() { return g_height; }
void setSize(int w, int h) {
  // Each side is judged alone: setSize(0, 800) changes only the height.
  if (w > 0) g_width = w;
  if (h > 0) g_height = h;
}

Insets safeInsets() { return g_insets; }
void setSafeInsets(Insets p) {
  g_insets = {std::max(p.left, 0.0f), std::max(p.bottom, 0.0f), std::max(p.right, 0.0f), std::max(p.top, 0.0f)};
}

float pixelsPerPoint() { return g_pixelsPerPoint; }
void setPixelsPerPoint(float ratio) { g_pixelsPerPoint = ratio > 0 ? ratio : 1; }

}  // namespace tp::Screen
