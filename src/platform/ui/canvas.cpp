/*
 * Works out the scale and size from the current screen on each call, so a resized window needs no
 * update.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/render/screen.h"

namespace tp {
namespace {
Vec2 screenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
}  // namespace

float Canvas::scaleFor(Vec2 reference, Vec2 screen) {
  if (reference.x <= 0 || reference.y <= 0) return 1;
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::scaleFactor() const { return scaleFor(referenceSize, screenSize()); }

Vec2 Canvas::size() const {
  float scale = scaleFactor();
  // A zero screen side gives scale 0, which must not divide.
  return scale > 0 ? screenSize() / scale : referenceSize;
}

}  // namespace tp
