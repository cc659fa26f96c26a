/*
 * Emits one overlay quad showing the uvRect part of the texture, or nothing when the tinted alpha
 * is not above 0.
 */
#include "platform/ui/ui_raw_image.h"

namespace tp {

void UiRawImage::emit(UiDrawContext& context, const Rect& screenRect) {
  Color c = context.tinted(color);
  if (c.a <= 0) return;
  OverlayQuad q;
  q.rect = screenRect;
  q.color = c;
  q.texture = texture;
  q.uv = uvRect;
  context.overlay.addQuad(q);
}

}  // namespace tp
