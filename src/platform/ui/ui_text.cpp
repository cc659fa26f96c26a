/*
 * Hands a label to the overlay as one text item, with its size scaled from reference units to
 * pixels; an empty or fully transparent label adds nothing.
 */
#include "platform/ui/ui_text.h"

namespace tp {

void UiText::emit(UiDrawContext& context, const Rect& screenRect) {
  Color c = context.tinted(color);
  if (text.empty() || c.a <= 0) return;
  OverlayText t;
  t.text = text;
  t.rect = screenRect;
  t.size = size * context.pixelsPerUnit;
  t.color = c;
  t.halign = halign;
  t.valign = valign;
  t.bold = bold;
  t.wrap = wrap;
  if (outline.a > 0) t.outline = context.tinted(outline);
  context.overlay.addText(t);
}

}  // namespace tp
