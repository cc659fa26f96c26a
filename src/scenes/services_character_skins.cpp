/*
 * Makes the shop's character textures, each a 64-pixel square filled from a few colours by a small
 * pattern function. The helpers return a new texture per call, and makeSkins pairs the results
 * with names in a fixed order. The list is built on the first request, so that call pays for all
 * the painting.
 */
#include "scenes/services_character_skins.h"

#include <cmath>

#include "scenes/services_paint.h"

namespace {

namespace paint = services_paint;
using tp::Color;
using tp::Texture;
using tp::Vec2;

constexpr int kSize = 64;

tp::TexturePtr blank(Color fill) { return std::make_shared<Texture>(kSize, kSize, fill); }

tp::TexturePtr soft(Color bottom, Color top) {
  auto t = blank(bottom);
  paint::verticalGradient(*t, bottom, top);
  return t;
}

tp::TexturePtr stripes(Color base, Color band, int count) {
  auto t = blank(base);
  // Pixels with the same x + y share a stripe, so the stripes run diagonally. With a count of 8
  // each is 8 wide: sums 0 to 7 keep the base, 8 to 15 take the band colour, and so on in turn.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (((x + y) * count / kSize) % 2 == 1) t->setPixel(x, y, band);
  return t;
}

tp::TexturePtr dots(Color base, Color dot, float radius) {
  auto t = blank(base);
  // Dots sit 16 apart, with odd rows moved 8 to the right. The fifth row is centred at 64, just
  // past the last pixel, so the top edge gets the half dots that mirror those at row 0.
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col)
      paint::circle(*t, {col * 16.0f + (row % 2) * 8.0f, row * 16.0f}, radius, dot);
  return t;
}

tp::TexturePtr scattered(Color base, Color mark, bool hearts) {
  auto t = blank(base);
  const Vec2 spots[] = {{10, 12}, {40, 8}, {56, 30}, {24, 34}, {8, 52}, {44, 50}, {30, 60}};
  for (Vec2 p : spots) hearts ? paint::heart(*t, p, 13, mark) : paint::star(*t, p, 7, mark);
  return t;
}

tp::TexturePtr rainbow() {
  const Color bands[] = {Color::hex(0xf7a8c4), Color::hex(0xffc8a8), Color::hex(0xfbe7a1),
                         Color::hex(0x9fe3c9), Color::hex(0xa9d6f5), Color::hex(0xc9b8f5)};
  auto t = blank(Color::white());
  // Six bands of ten or eleven rows: rows 0 to 10 give 0, row 11 gives 66 / 64 = 1, and the last
  // row, 63, gives 5.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) t->setPixel(x, y, bands[(y * 6 / kSize) % 6]);
  return t;
}

tp::TexturePtr galaxy() {
  auto t = soft(Color::hex(0x2b2350), Color::hex(0x5a4a9e));
  const Vec2 sparks[] = {{6, 9}, {19, 40}, {33, 18}, {47, 55}, {58, 12}, {12, 58}, {40, 33}, {27, 5}, {53, 40}};
  for (Vec2 p : sparks) paint::star(*t, p, 3.5f, Color::hex(0xfff6c8));
  return t;
}

tp::TexturePtr checks(Color a, Color b) {
  auto t = blank(a);
  // Squares are 16 pixels wide, four to a side. Pixel (20, 5) adds 1 and 0, an odd sum, and takes
  // the second colour; (20, 20) adds up to 2 and keeps the first.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if ((x / 16 + y / 16) % 2 == 1) t->setPixel(x, y, b);
  return t;
}

tp::TexturePtr gold() {
  auto t = soft(Color::hex(0xe9b949), Color::hex(0xfff0b8));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Moves the sine from -1..1 to 0..1, so the light tint comes and goes in slanting waves and
      // the strength never turns negative.
      const float shimmer = 0.5f + 0.5f * std::sin((x * 0.35f) + (y * 0.2f));
      paint::blend(*t, x, y, Color(1, 1, 0.9f, 0.35f), shimmer);
    }
  return t;
}

std::vector<CharacterSkin> makeSkins() {
  // The fifteen entries must match kCharacterCount, so add or remove one in both places.
  return {
      {"Cotton", soft(Color::hex(0xfdf6ff), Color::hex(0xffffff))},
      {"Mint", soft(Color::hex(0x8fdcbf), Color::hex(0xc8f2e2))},
      {"Peach", soft(Color::hex(0xffb894), Color::hex(0xffe1cf))},
      {"Lavender", soft(Color::hex(0xb9a4f0), Color::hex(0xe2d8fb))},
      {"Sky", soft(Color::hex(0x8fc6ef), Color::hex(0xd3ebfb))},
      {"Lemon", soft(Color::hex(0xf5d46b), Color::hex(0xfdf1c4))},
      {"Rose", soft(Color::hex(0xf08fb3), Color::hex(0xfbd3e2))},
      {"Candy Stripes", stripes(Color::hex(0xfdf6ff), Color::hex(0xf7a8c4), 8)},
      {"Polka", dots(Color::hex(0xa9d6f5), Color::white(), 4.5f)},
      {"Starry", scattered(Color::hex(0xc9b8f5), Color::hex(0xfbe7a1), false)},
      {"Sweetheart", scattered(Color::hex(0xffe1ea), Color::hex(0xf06f9c), true)},
      {"Rainbow", rainbow()},
      {"Galaxy", galaxy()},
      {"Picnic", checks(Color::hex(0xfffaf3), Color::hex(0x9fe3c9))},
      {"Gold", gold()},
  };
}

}  // namespace

const std::vector<CharacterSkin>& characterSkins() {
  // The list lives until the program ends, so callers may keep the reference across scenes.
  static const std::vector<CharacterSkin> skins = makeSkins();
  return skins;
}
