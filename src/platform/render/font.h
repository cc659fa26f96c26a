#pragma once
// The two type faces of the app (DejaVu Sans and DejaVu Sans Bold), loaded once from
// the system's font folder: metrics for layout, which need no GPU, and signed-distance
// glyph images for the glyph atlas. A missing font file is logged once; layout then
// falls back to estimated widths and nothing is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tp {

struct GlyphImage {
  int width = 0, height = 0;
  int xOffset = 0, yOffset = 0;  // from the pen on the baseline to the top left, y down
  std::vector<std::uint8_t> pixels;  // distance field, 128 on the outline
};

class FontFace {
 public:
  // The shared faces.
  static FontFace& get(bool bold);

  explicit FontFace(const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool loaded() const { return info_ != nullptr; }
  // Metrics for a line `lineHeight` pixels high (ascent + descent = lineHeight).
  float ascent(float lineHeight) const { return ascent_ * lineHeight; }
  float advance(char32_t c, float lineHeight) const;
  float kerning(char32_t left, char32_t right, float lineHeight) const;
  // The distance-field image of `c` for a line `lineHeight` pixels high, with `padding`
  // pixels of field around it.
  GlyphImage distanceField(char32_t c, float lineHeight, int padding) const;

 private:
  struct Info;
  float scaleFor(float lineHeight) const;
  int glyphIndex(char32_t c) const;

  std::vector<unsigned char> data_;
  std::unique_ptr<Info> info_;
  float ascent_ = 0.8f;  // as a fraction of the line height
  float unitsPerLine_ = 1;
  mutable std::unordered_map<char32_t, int> glyphs_;
  mutable std::unordered_map<char32_t, float> advances_;  // per unit of line height
  mutable std::unordered_map<std::uint64_t, float> kerns_;
};

}  // namespace tp
