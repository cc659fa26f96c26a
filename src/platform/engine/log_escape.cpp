/*
 * Copies a text while replacing what a terminal could act on. Printable ASCII passes at once, four
 * common controls get short names, and the rest is tested as UTF-8: valid characters from U+00A0
 * up are kept whole, and other bytes come out in hex.
 */
#include "platform/engine/log_escape.h"

#include <cstdio>

namespace tp {
namespace {

void appendHex(std::string& out, unsigned char byte) {
  // Room for the backslash, the x, two hex digits and the closing zero.
  char code[5];
  std::snprintf(code, sizeof code, "\\x%02x", byte);
  out += code;
}

// Length of the valid UTF-8 sequence at `at` and its code point; 0 when not valid.
std::size_t utf8Length(std::string_view s, std::size_t at, char32_t* point) {
  const auto lead = static_cast<unsigned char>(s[at]);
  const std::size_t n = lead >= 0xc2 && lead <= 0xdf   ? 2
                        : lead >= 0xe0 && lead <= 0xef ? 3
                        : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                       : 0;
  if (n == 0 || at + n > s.size()) return 0;
  // Keeps the payload bits of the lead byte, then adds six per following byte. For e2 82 ac: 0x2,
  // then 0x82, then 0x20ac.
  char32_t cp = lead & (0x7f >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto c = static_cast<unsigned char>(s[at + i]);
    if ((c & 0xc0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3f);
  }
  // Smallest code point that needs n bytes. A longer spelling is refused: e0 80 80 decodes to 0,
  // below 0x800. Surrogates are refused too.
  const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < shortest[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
  *point = cp;
  return n;
}

}  // namespace

std::string escapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    switch (c) {
      case '\n': out += "\\n"; ++i; continue;
      case '\r': out += "\\r"; ++i; continue;
      case '\t': out += "\\t"; ++i; continue;
      case 0x1b: out += "\\e"; ++i; continue;
      default: break;
    }
    char32_t point = 0;
    const std::size_t n = c >= 0x80 ? utf8Length(text, i, &point) : 0;
    if (n > 0 && point >= 0xa0) {  // U+0080 to U+009F are controls too
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    // A valid but unprintable character is written whole, c2 85 as \xc2\x85. An invalid byte is
    // skipped alone, so the next one gets its own chance to start a character.
    const std::size_t bad = n > 0 ? n : 1;
    for (std::size_t k = 0; k < bad; ++k) appendHex(out, static_cast<unsigned char>(text[i + k]));
    i += bad;
  }
  return out;
}

}  // namespace tp
