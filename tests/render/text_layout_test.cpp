/*
 * Checks text measuring, line breaking and UTF-8 decoding without drawing anything. Widths depend
 * on the font, so they are compared with each other or with a limit, while heights are exact
 * multiples of the text size. Measuring gives only the size of a text; the layout also gives the
 * lines and their glyphs.
 */
#include <gtest/gtest.h>

#include "platform/render/text_layout.h"

namespace {

TEST(MeasureText, GrowsWithTextAndSize) {
  const std::string word = "Twinplay level 12";
  float previous = 0;
  // Measures ever longer beginnings of the word; one more character may never make it narrower.
  for (std::size_t n = 1; n <= word.size(); ++n) {
    float w = tp::measureText(word.substr(0, n), 40).x;
    EXPECT_GE(w, previous) << word.substr(0, n);
    previous = w;
  }
  tp::Vec2 small = tp::measureText(word, 20), big = tp::measureText(word, 40);
  // Twice the size gives twice the width, within half a unit.
  EXPECT_NEAR(big.x, small.x * 2, 0.5f);
  EXPECT_FLOAT_EQ(small.y, 20);
  EXPECT_GT(tp::measureText(word, 40, true).x, big.x) << "bold is wider";
  EXPECT_EQ(tp::measureText("", 40), tp::Vec2(0, 0));
}

TEST(MeasureText, LinesAndWrapping) {
  EXPECT_FLOAT_EQ(tp::measureText("one\ntwo\nthree", 30).y, 90);
  EXPECT_FLOAT_EQ(tp::measureText("end\n", 30).y, 60) << "a final break starts an empty line";

  const std::string text = "Pull a block out of the tower and lay it on top without a fall";
  float full = tp::measureText(text, 32).x;
  std::size_t previousLines = 1;
  // The limits are parts of the unwrapped width, so they work for any font. Each is tighter than
  // the last and must give more lines.
  for (float wrap : {full * 0.8f, full * 0.5f, full * 0.25f}) {
    tp::TextLayout layout = tp::layoutText(text, 32, false, wrap);
    EXPECT_GT(layout.lines.size(), previousLines) << wrap;
    previousLines = layout.lines.size();
    for (const tp::LaidLine& line : layout.lines) {
      EXPECT_LE(line.width, wrap + 0.01f);
      ASSERT_FALSE(line.glyphs.empty());
      EXPECT_NE(line.glyphs.front().codepoint, U' ') << "lines do not start with the space they broke at";
    }
    EXPECT_FLOAT_EQ(layout.height, 32.0f * static_cast<float>(layout.lines.size()));
  }
  // Every character is laid out once, the breaking spaces aside.
  tp::TextLayout narrow = tp::layoutText(text, 32, false, full * 0.25f);
  std::size_t glyphs = 0;
  for (const tp::LaidLine& line : narrow.lines) glyphs += line.glyphs.size();
  // Each break swallows one space, so n lines have lost n - 1 characters; adding them back gives
  // the full length.
  EXPECT_EQ(glyphs + narrow.lines.size() - 1, text.size());
}

TEST(MeasureText, LongWordsBreakBetweenCharacters) {
  // With no space to break at, the word must be cut inside and still keep within 60.
  tp::TextLayout layout = tp::layoutText("Supercalifragilistic", 40, false, 60);
  EXPECT_GT(layout.lines.size(), 2u);
  for (const tp::LaidLine& line : layout.lines) {
    EXPECT_FALSE(line.glyphs.empty());
    EXPECT_LE(line.width, 60.01f);
  }
}

TEST(DecodeUtf8, MultiByteAndBrokenSequences) {
  // One character each of one, two, three and four bytes.
  EXPECT_EQ(tp::decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82"), (std::u32string{U'a', 0xe9, 0x20ac, 0x1f642}));
  // The text ends before the second byte of the pair, which gives one replacement character.
  EXPECT_EQ(tp::decodeUtf8("x\xC3"), (std::u32string{U'x', 0xfffd}));
  // The first byte asks for two more, but "(" cannot continue it. So it is replaced, "(" is kept,
  // and the stray last byte is replaced too.
  EXPECT_EQ(tp::decodeUtf8("\xE2\x28\xA1"), (std::u32string{0xfffd, U'(', 0xfffd}));
  // "é" is one character: as wide as one glyph, not two.
  EXPECT_LT(tp::measureText("\xC3\xA9", 40).x, tp::measureText("ee", 40).x);
}

}  // namespace
