/*
 * Paints four small pastel pictures, each a vertical gradient with a pattern of fixed numbers on
 * top, so they look the same in every run. They are made together on the first request and shared
 * from then on.
 */
#include "scenes/services_backgrounds.h"

#include <cmath>

#include "scenes/services_paint.h"

namespace {

namespace paint = services_paint;
using tp::Color;
using tp::Vec2;

constexpr int kWidth = 96, kHeight = 128;

tp::TexturePtr base(Color bottom, Color top) {
  auto t = std::make_shared<tp::Texture>(kWidth, kHeight);
  paint::verticalGradient(*t, bottom, top);
  return t;
}

tp::TexturePtr bubbles() {
  auto t = base(Color::hex(0xe3f4ff), Color::hex(0xfdf6ff));
  const Vec2 spots[] = {{12, 20}, {70, 14}, {40, 52}, {86, 70}, {18, 92}, {60, 110}, {90, 120}, {6, 124}};
  float r = 6;
  for (Vec2 p : spots) {
    paint::circle(*t, p, r, Color(1, 1, 1, 0.55f));
    // The radius goes 6, 8.5, 11, 13.5 and then starts again at 6.
    r = r > 12 ? 6 : r + 2.5f;
  }
  return t;
}

tp::TexturePtr confetti() {
  auto t = base(Color::hex(0xfff1e6), Color::hex(0xf6f0ff));
  const Color colours[] = {Color::hex(0xf7a8c4, 0.6f), Color::hex(0x9fe3c9, 0.6f), Color::hex(0xfbe7a1, 0.7f),
                           Color::hex(0xa9d6f5, 0.6f)};
  for (int i = 0; i < 22; ++i) {
    // Steps of 37 and 53, wrapped at the picture's width and height, scatter the pieces without a
    // random source: the first four start at (0, 7), (37, 60), (74, 113) and (15, 38).
    const float x = std::fmod(i * 37.0f, 96.0f), y = std::fmod(i * 53.0f + 7, 128.0f);
    paint::roundedRect(*t, x, y, x + 5, y + 9, 2, colours[i % 4]);
  }
  return t;
}

tp::TexturePtr waves() {
  auto t = base(Color::hex(0xe8fbf2), Color::hex(0xf3ecff));
  // A light band takes 5 rows of every 24, bent up or down by at most 6. A shifted row of 50
  // leaves 2 and is lightened; 60 leaves 12 and is not.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float wave = std::sin(x * 0.13f + y * 0.05f) * 6;
      if (static_cast<int>(y + wave) % 24 < 5) paint::blend(*t, x, y, Color(1, 1, 1, 0.45f));
    }
  return t;
}

tp::TexturePtr starry() {
  auto t = base(Color::hex(0xefe8ff), Color::hex(0xfff8e8));
  for (int i = 0; i < 14; ++i)
    paint::star(*t, {std::fmod(i * 41.0f + 5, 96.0f), std::fmod(i * 29.0f + 11, 128.0f)}, 4.0f + i % 3,
                Color::hex(0xfbe7a1, 0.8f));
  return t;
}

}  // namespace

const std::vector<tp::TexturePtr>& serviceBackgrounds() {
  static const std::vector<tp::TexturePtr> all = {bubbles(), confetti(), waves(), starry()};
  return all;
}
