/*
 * Reads a TrueType file into memory and measures its glyphs through stb_truetype, as fractions of
 * the line height. The constructor sets info_ last, so a null info_ marks a face that failed to
 * load. Glyph indices, advances and kernings are cached by const calls without a lock, so calls on
 * one face must not overlap.
 */
#include "platform/render/font.h"

#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "platform/engine/log.h"

namespace tp {
namespace {
const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Without the font file, text is laid out as if each character were this wide.
constexpr float kFallbackAdvance = 0.5f;
}  // namespace

struct FontFace::Info {
  stbtt_fontinfo font;
};

FontFace& FontFace::get(bool bold) {
  static FontFace regular(kRegularPath);
  static FontFace boldFace(kBoldPath);
  return bold ? boldFace : regular;
}

FontFace::FontFace(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto info = std::make_unique<Info>();
  // stb_truetype keeps a pointer into data_, so the bytes must stay unchanged for as long as info_
  // is used. The empty test comes first because the offset lookup reads the file's header.
  if (data_.empty() || !stbtt_InitFont(&info->font, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
    log::error("font " + path + " can't be read; texts are laid out with estimated widths and not drawn");
    return;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info->font, &ascent, &descent, &gap);
  // Descent is negative below the baseline: 1800 and -600 give 2400 units, and ascent_ becomes
  // 0.75.
  unitsPerLine_ = static_cast<float>(ascent - descent);
  if (unitsPerLine_ <= 0) unitsPerLine_ = 1;
  ascent_ = static_cast<float>(ascent) / unitsPerLine_;
  info_ = std::move(info);
}

FontFace::~FontFace() = default;

float FontFace::scaleFor(float lineHeight) const { return lineHeight / unitsPerLine_; }

// Needs info_. A character the font lacks gives glyph 0, which is cached like any other.
int FontFace::glyphIndex(char32_t c) const {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  int g = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(c));
  glyphs_.emplace(c, g);
  return g;
}

float FontFace::advance(char32_t c, float lineHeight) const {
  if (!info_) return kFallbackAdvance * lineHeight;
  auto it = advances_.find(c);
  // Cached per unit of line height, so one entry serves every size: 1200 of 2400 units is 0.5, or
  // 10 pixels at height 20.
  if (it == advances_.end()) {
    int adv = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyphIndex(c), &adv, &bearing);
    it = advances_.emplace(c, static_cast<float>(adv) / unitsPerLine_).first;
  }
  return it->second * lineHeight;
}

float FontFace::kerning(char32_t left, char32_t right, float lineHeight) const {
  if (!info_) return 0;
  std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
  auto it = kerns_.find(key);
  if (it == kerns_.end()) {
    int k = stbtt_GetGlyphKernAdvance(&info_->font, glyphIndex(left), glyphIndex(right));
    it = kerns_.emplace(key, static_cast<float>(k) / unitsPerLine_).first;
  }
  return it->second * lineHeight;
}

GlyphImage FontFace::distanceField(char32_t c, float lineHeight, int padding) const {
  GlyphImage out;
  if (!info_) return out;
  int w = 0, h = 0, xo = 0, yo = 0;
  // The field falls by 128 / padding per pixel: with padding 8 it loses 16 a pixel and reaches 0
  // eight pixels outside the outline. Padding must be above 0.
  unsigned char* sdf = stbtt_GetGlyphSDF(&info_->font, scaleFor(lineHeight), glyphIndex(c), padding, 128,
                                         128.0f / static_cast<float>(padding), &w, &h, &xo, &yo);
  if (!sdf) return out;  // a blank glyph such as a space
  out.width = w;
  out.height = h;
  out.xOffset = xo;
  out.yOffset = yo;
  out.pixels.assign(sdf, sdf + static_cast<std::size_t>(w) * h);
  stbtt_FreeSDF(sdf, nullptr);
  return out;
}

}  // namespace tp
