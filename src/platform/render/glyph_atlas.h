#pragma once
// Distance-field images of the glyphs in use, packed in rows into one square
// single-channel image, added the first time a glyph is drawn. One field serves every
// text size; the overlay shader turns it into sharp edges and outlines.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tp {

class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;
  static constexpr float kLineHeight = 48;  // the line height the fields are made for
  static constexpr int kPadding = 6;        // pixels of field around each glyph

  struct Glyph {
    bool visible = false;       // false: nothing to draw (a space, or the atlas is full)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 at the glyph's top
    float left = 0, top = 0;    // from the pen on the baseline, at kLineHeight; top is up
    float width = 0, height = 0;
  };

  const Glyph& glyph(char32_t c, bool bold);
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Grows whenever a glyph is added.
  std::uint64_t version() const { return version_; }

 private:
  Glyph add(char32_t c, bool bold);
  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(static_cast<std::size_t>(kSize) * kSize, 0);
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  bool fullReported_ = false;
  std::uint64_t version_ = 1;
};

}  // namespace tp
