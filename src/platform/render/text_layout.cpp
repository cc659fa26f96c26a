/*
 * Turns UTF-8 text into lines of glyphs with pen positions. layoutText() decodes the bytes to
 * codepoints, cuts them into paragraphs at '\n' and hands each to lay() or, with a wrap width, to
 * wrapParagraph(), which picks the breaks and has lay() place each line. measureText() takes the
 * same path and keeps just the size.
 */
#include "platform/render/text_layout.h"

#include <algorithm>

#include "platform/render/font.h"

namespace tp {

// The high bits of a lead byte tell how many continuation bytes follow, and each of those adds six
// bits: E2 82 AC starts as 0x2, grows to 0x82 and ends as 0x20AC.
std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = -1;
    char32_t c = 0;
    if (b < 0x80) {
      extra = 0;
      c = b;
    } else if ((b >> 5) == 0x6) {
      extra = 1;
      c = b & 0x1f;
    } else if ((b >> 4) == 0xe) {
      extra = 2;
      c = b & 0x0f;
    } else if ((b >> 3) == 0x1e) {
      extra = 3;
      c = b & 0x07;
    }
    // `extra` is still -1 for a byte that can't start a sequence. The length test keeps the loop
    // below from reading past the end of a truncated one.
    bool ok = extra >= 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto cont = static_cast<unsigned char>(s[i + k]);
      ok = (cont >> 6) == 0x2;
      c = (c << 6) | (cont & 0x3f);
    }
    if (!ok) {
      out.push_back(0xfffd);  // a broken sequence shows as one replacement character
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

namespace {

struct Word {
  std::size_t begin, end;  // codepoint range, without the spaces after it
};

// Sums the same advances and kerning as lay(). The two must agree, or a line chosen because it
// fits would be laid wider than the wrap width.
float runWidth(const FontFace& face, const std::u32string& text, std::size_t begin, std::size_t end, float size) {
  float w = 0;
  for (std::size_t i = begin; i < end; ++i) {
    w += face.advance(text[i], size);
    if (i + 1 < end) w += face.kerning(text[i], text[i + 1], size);
  }
  return w;
}

LaidLine lay(const FontFace& face, const std::u32string& text, std::size_t begin, std::size_t end, float size) {
  // Spaces at the end of a line take no room.
  while (end > begin && text[end - 1] == U' ') --end;
  LaidLine line;
  float x = 0;
  for (std::size_t i = begin; i < end; ++i) {
    line.glyphs.push_back({text[i], x});
    x += face.advance(text[i], size);
    if (i + 1 < end) x += face.kerning(text[i], text[i + 1], size);
  }
  line.width = x;
  return line;
}

// Breaks one paragraph (no '\n') into lines that fit `wrap`.
void wrapParagraph(const FontFace& face, const std::u32string& text, std::size_t begin, std::size_t end, float size,
                   float wrap, std::vector<LaidLine>& out) {
  // `lineStart` is where the open line begins, `i` the end of the last word that fitted on it.
  std::size_t lineStart = begin;
  std::size_t i = begin;
  bool lineHasWord = false;
  while (true) {
    std::size_t wordStart = i;
    while (wordStart < end && text[wordStart] == U' ') ++wordStart;
    if (wordStart == end) break;
    std::size_t wordEnd = wordStart;
    while (wordEnd < end && text[wordEnd] != U' ') ++wordEnd;
    if (runWidth(face, text, lineStart, wordEnd, size) <= wrap) {
      i = wordEnd;
      lineHasWord = true;
    } else if (lineHasWord) {
      // The open line ends before this word, which the next round tries again at the start of a
      // new line.
      out.push_back(lay(face, text, lineStart, i, size));
      lineStart = i = wordStart;
      lineHasWord = false;
    } else {
      // A word too long for a line of its own breaks between characters.
      std::size_t cut = wordStart + 1;
      while (cut < wordEnd && runWidth(face, text, lineStart, cut + 1, size) <= wrap) ++cut;
      out.push_back(lay(face, text, lineStart, cut, size));
      lineStart = i = cut;
    }
  }
  out.push_back(lay(face, text, lineStart, end, size));
}

}  // namespace

TextLayout layoutText(std::string_view utf8, float size, bool bold, float wrapWidth) {
  TextLayout layout;
  const FontFace& face = FontFace::get(bold);
  layout.lineHeight = size;
  layout.ascent = face.ascent(size);
  // Empty text has no lines and no extent, but its line height and ascent are already filled in.
  if (utf8.empty() || size <= 0) return layout;
  std::u32string text = decodeUtf8(utf8);
  std::size_t start = 0;
  // `<=` lets a '\n' at the very end open one more line: "a\n" gives two, the second without
  // glyphs.
  while (start <= text.size()) {
    std::size_t stop = text.find(U'\n', start);
    if (stop == std::u32string::npos) stop = text.size();
    if (wrapWidth > 0)
      wrapParagraph(face, text, start, stop, size, wrapWidth, layout.lines);
    else
      layout.lines.push_back(lay(face, text, start, stop, size));
    start = stop + 1;
  }
  for (const LaidLine& l : layout.lines) layout.width = std::max(layout.width, l.width);
  layout.height = static_cast<float>(layout.lines.size()) * size;
  return layout;
}

Vec2 measureText(std::string_view text, float size, bool bold, float wrapWidth) {
  TextLayout layout = layoutText(text, size, bold, wrapWidth);
  return {layout.width, layout.height};
}

}  // namespace tp
