#pragma once
// Lays out UTF-8 text in lines: '\n' breaks a line, and with a wrap width lines also
// break between words (a word longer than the width breaks between characters). A line
// is `size` pixels high. Works without a GPU; the user-interface layer measures with it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace tp {

struct LaidGlyph {
  char32_t codepoint;
  float x;  // pen position from the start of the line
};

struct LaidLine {
  std::vector<LaidGlyph> glyphs;
  float width = 0;
};

struct TextLayout {
  std::vector<LaidLine> lines;
  float width = 0;   // of the widest line
  float height = 0;  // lines x size
  float lineHeight = 0;
  float ascent = 0;  // from the top of a line to its baseline
};

std::u32string decodeUtf8(std::string_view text);
// wrapWidth 0 or below: lines break only at '\n'.
TextLayout layoutText(std::string_view text, float size, bool bold = false, float wrapWidth = 0);
// Width and height of the laid-out text; empty text measures (0, 0).
Vec2 measureText(std::string_view text, float size, bool bold = false, float wrapWidth = 0);

}  // namespace tp
