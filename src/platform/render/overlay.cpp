#include "platform/render/overlay.h"

#include <algorithm>

namespace tp {

bool hidesScreen(const OverlayQuad& q, int screenWidth, int screenHeight) {
  const auto width = static_cast<float>(screenWidth), height = static_cast<float>(screenHeight);
  const float edge = std::max(0.0f, q.softness);
  const bool coversScreen = q.rotationDeg == 0 && q.clip.w <= 0 && q.cornerRadius <= 0 && q.rect.x <= -edge &&
                            q.rect.y <= -edge && q.rect.x + q.rect.w >= width + edge &&
                            q.rect.y + q.rect.h >= height + edge;
  // The texture's pixels are read last, and only for a quad over the whole screen: every
  // overlay quad of every frame asks.
  return coversScreen && q.color.a >= 1 && (q.gradientTop.a <= 0 || q.gradientTop.a >= 1) &&
         (!q.texture || q.texture->opaque());
}

bool Overlay::hidesScreen(int width, int height) const {
  return std::any_of(items_.begin(), items_.end(), [&](const Item& item) {
    return !item.isText && tp::hidesScreen(item.quad, width, height);
  });
}

}  // namespace tp
