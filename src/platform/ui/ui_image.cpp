/*
 * Turns the image into one overlay quad, or into nothing when neither its colour nor its gradient
 * shows.
 */
#include "platform/ui/ui_image.h"

#include <algorithm>

namespace tp {

void UiImage::emit(UiDrawContext& context, const Rect& screenRect) {
  Color c = context.tinted(color);
  bool gradient = gradientTop.a > 0;
  if (c.a <= 0 && !gradient) return;
  OverlayQuad q;
  q.rect = screenRect;
  q.color = c;
  q.texture = texture;
  // 36 units at 0.5 pixels per unit are 18 pixels, cut to 15 in a rectangle 30 pixels high.
  q.cornerRadius = std::min(cornerRadius * context.pixelsPerUnit, std::min(screenRect.w, screenRect.h) * 0.5f);
  if (gradient) q.gradientTop = context.tinted(gradientTop);
  context.overlay.addQuad(q);
}

}  // namespace tp
