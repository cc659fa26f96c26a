/*
 * Finds glyphs by character and weight, and on a miss copies the new distance field in at the pen.
 * The pen runs left to right and starts a row below when the current one is full; nothing is
 * evicted. Blank and unplaced glyphs are stored as invisible entries, so they aren't tried again.
 */
#include "platform/render/glyph_atlas.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/render/font.h"

namespace tp {

const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t c, bool bold) {
  // Bold goes into bit 32, above the character: bold 'A' (0x41) has the key 0x100000041.
  std::uint64_t key = (static_cast<std::uint64_t>(bold) << 32) | c;
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) it = glyphs_.emplace(key, add(c, bold)).first;
  return it->second;
}

GlyphAtlas::Glyph GlyphAtlas::add(char32_t c, bool bold) {
  GlyphImage image = FontFace::get(bold).distanceField(c, kLineHeight, kPadding);
  Glyph g;
  if (image.width <= 0 || image.height <= 0) return g;
  // One pixel stays free between neighbours. With the pen at 1000, a glyph 30 wide would need 1031
  // of 1024 columns, so it opens the next row.
  if (penX_ + image.width + 1 > kSize) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + image.height + 1 > kSize) {
    if (!fullReported_) log::warning("glyph atlas is full; further new characters are not drawn");
    fullReported_ = true;
    return g;
  }
  for (int y = 0; y < image.height; ++y)
    std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width, image.width,
                pixels_.begin() + static_cast<std::ptrdiff_t>(penY_ + y) * kSize + penX_);
  g.visible = true;
  g.u0 = static_cast<float>(penX_) / kSize;
  g.v0 = static_cast<float>(penY_) / kSize;
  g.u1 = static_cast<float>(penX_ + image.width) / kSize;
  g.v1 = static_cast<float>(penY_ + image.height) / kSize;
  g.left = static_cast<float>(image.xOffset);
  g.top = static_cast<float>(-image.yOffset);
  g.width = static_cast<float>(image.width);
  g.height = static_cast<float>(image.height);
  penX_ += image.width + 1;
  rowHeight_ = std::max(rowHeight_, image.height);
  ++version_;
  return g;
}

}  // namespace tp
