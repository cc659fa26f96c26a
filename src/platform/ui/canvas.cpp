/*
 * Works out the canvas scale from the screen's size, safe insets and pixels per point, then
 * divides pixels by it to give the canvas and its safe area in reference units.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/render/screen.h"

namespace tp {
namespace {
Vec2 screenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

// The insets, each kept to less than half its axis, so that some screen is always left.
Screen::Insets clampedInsets() {
  Screen::Insets i = Screen::safeInsets();
  const Vec2 s = screenSize();
  // Two insets at the limit still leave a tenth of the axis: on 1000 pixels, insets of 600 each
  // become 450 and leave 100.
  const float maxX = s.x * 0.45f, maxY = s.y * 0.45f;
  return {std::min(i.left, maxX), std::min(i.bottom, maxY), std::min(i.right, maxX), std::min(i.top, maxY)};
}

Vec2 safeSize() {
  const Screen::Insets i = clampedInsets();
  return screenSize() - Vec2{i.left + i.right, i.bottom + i.top};
}
}  // namespace

float Canvas::scaleFor(Vec2 reference, Vec2 safe, float minimumScale) {
  if (reference.x <= 0 || reference.y <= 0) return 1;
  return std::max(std::min(safe.x / reference.x, safe.y / reference.y), minimumScale);
}

float Canvas::scaleFactor() const {
  // With the default sizes and 2 pixels per point this is 88 / 130, about 0.68; a 1920 x 1080 safe
  // area alone gives 0.56, so the minimum wins.
  const float minimum = smallestTarget > 0 ? minTargetPoints * Screen::pixelsPerPoint() / smallestTarget : 0;
  return scaleFor(referenceSize, safeSize(), minimum);
}

Vec2 Canvas::size() const {
  float scale = scaleFactor();
  return scale > 0 ? screenSize() / scale : referenceSize;
}

Rect Canvas::safeRect() const {
  const float scale = scaleFactor();
  if (scale <= 0) return {0, 0, referenceSize.x, referenceSize.y};
  const Screen::Insets i = clampedInsets();
  const Vec2 safe = safeSize();
  return {i.left / scale, i.bottom / scale, safe.x / scale, safe.y / scale};
}

}  // namespace tp
