/*
 * Paints the block designs pixel by pixel in code. makeTowerDesigns picks colours and seeds, a
 * painter makes one texture for each kind of face, and design darkens its edges, wraps it in a
 * material and draws the preview last, from the finished textures. The grain comes from hashed
 * noise that depends on its arguments alone and keeps no state, so the order of painting doesn't
 * change the pictures.
 */
#include "scenes/tower_scene_designs.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using tp::Color;

// Smooth value noise in 0..1 from a lattice of hashed values; the same on every run.
float hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps by definition, while the same products in int would overflow, which
  // is undefined. Negative lattice points wrap in the casts and hash like the others.
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
               static_cast<unsigned>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

float noise(float x, float y, int seed) {
  // floor rather than a plain cast, so that a negative coordinate still gets a fraction from 0 to
  // 1: -0.25 gives cell -1 and fraction 0.75.
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
  // Eased weights, flat at both ends of a cell, so that no crease shows where cells meet: 0.25
  // becomes 0.0625 * 2.5, about 0.156.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = hash(xi, yi, seed), b = hash(xi + 1, yi, seed);
  const float c = hash(xi, yi + 1, seed), d = hash(xi + 1, yi + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Grain along u (the block's long axis on its top, bottom and long sides).
tp::TexturePtr longGrain(Color light, Color dark, int seed) {
  auto t = std::make_shared<tp::Texture>(128, 32);
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      const float u = static_cast<float>(x) / 128.0f, v = static_cast<float>(y) / 32.0f;
      const float wobble = noise(u * 3, v * 2, seed) * 2.2f;
      // Nine lines fit in the face's height; the wobble shifts them by up to 2.2 periods, changing
      // slowly along u, so they follow the block but bend.
      const float lines = 0.5f + 0.5f * std::sin((v * 9 + wobble) * 2 * tp::kPi);
      // Cubing thins the dark lines: a middling 0.5 drops to 0.125. The speckle has its own seed
      // so that it doesn't repeat the wobble's lattice.
      const float grain = std::pow(lines, 3.0f) * 0.65f + noise(u * 40, v * 6, seed + 1) * 0.35f;
      t->setPixel(x, y, tp::lerp(light, dark, std::clamp(grain, 0.0f, 1.0f)));
    }
  t->apply();
  return t;
}

// Year rings round a heart off the edge of the block's end.
tp::TexturePtr endGrain(Color light, Color dark, int seed) {
  auto t = std::make_shared<tp::Texture>(48, 32);
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      const float u = static_cast<float>(x) / 48.0f, v = static_cast<float>(y) / 32.0f;
      // The distance runs from about 0.36 to 1.77 over the picture, which at 11 rings per unit
      // gives some 15 arcs.
      const float r = std::sqrt((u + 0.3f) * (u + 0.3f) + (v - 1.2f) * (v - 1.2f));
      const float rings = 0.5f + 0.5f * std::sin((r * 11 + noise(u * 4, v * 4, seed) * 0.8f) * 2 * tp::kPi);
      const float shade = std::pow(rings, 4.0f) * 0.7f + noise(u * 30, v * 30, seed + 2) * 0.2f;
      t->setPixel(x, y, tp::lerp(light, dark, std::clamp(shade, 0.0f, 1.0f)));
    }
  t->apply();
  return t;
}

// Paint over wood: a flat colour with the grain showing faintly through.
tp::TexturePtr painted(Color paint, int seed) {
  auto t = std::make_shared<tp::Texture>(64, 16);
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      const float u = static_cast<float>(x) / 64.0f, v = static_cast<float>(y) / 16.0f;
      const float grain = noise(u * 30, v * 3, seed) * 0.08f;
      t->setPixel(x, y, tp::lerp(paint, Color::black(), grain));
    }
  t->apply();
  return t;
}

// Diagonal candy stripes of two colours.
tp::TexturePtr stripes(Color a, Color b, int count) {
  auto t = std::make_shared<tp::Texture>(96, 32);
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      // The picture is three times as wide as it is high, so the 3 makes the stripes slant at 45
      // degrees: with count 4, a pair of stripes takes 8 pixels either way.
      const float s = (static_cast<float>(x) / 96.0f * 3 + static_cast<float>(y) / 32.0f) * static_cast<float>(count);
      // Scaling and clamping turn the sine into flat bands with a short soft edge; the 0.15 gives
      // b slightly more than half.
      const float edge = std::clamp((std::sin(s * 2 * tp::kPi) + 0.15f) * 6, 0.0f, 1.0f);
      t->setPixel(x, y, tp::lerp(a, b, edge));
    }
  t->apply();
  return t;
}

// A darker rim round a face's picture: where two blocks meet, their rims make a seam that
// tells one block from the next from across the room, whatever the design.
tp::TexturePtr withSeams(tp::TexturePtr t) {
  constexpr float kShade[] = {0.55f, 0.78f};  // the outermost pixel, then the next
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      const int fromEdge = std::min({x, y, t->width() - 1 - x, t->height() - 1 - y});
      // This also keeps the index into the two-entry kShade in range.
      if (fromEdge >= 2) continue;
      const Color c = t->pixel(x, y);
      const float k = kShade[fromEdge];
      // Darkens the texture in place, so each face needs its own: a shared one would get its rim
      // twice.
      t->setPixel(x, y, Color(c.r * k, c.g * k, c.b * k, c.a));
    }
  t->apply();
  return t;
}

tp::MaterialPtr textured(const std::string& name, tp::TexturePtr texture) {
  auto m = std::make_shared<tp::Material>(Color::white(), std::move(texture));
  m->name = name;
  m->specular = 0.35f;
  return m;
}

// A small picture of the design: floors seen from the side, long sides and block ends
// taking turns, framed on a soft card.
tp::TexturePtr previewOf(const TowerDesign& d) {
  constexpr int kSize = 96;
  auto t = std::make_shared<tp::Texture>(kSize, kSize, Color::hex(0xf4eefb));
  auto sample = [](const tp::Material& m, float u, float v) {
    const tp::Texture& tex = *m.mainTexture;
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(tex.width())), 0, tex.width() - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(tex.height())), 0, tex.height() - 1);
    return tex.pixel(x, y);
  };
  constexpr int kFloors = 6, kLeft = 18, kRight = 78, kBottom = 10, kFloorPixels = 13;
  for (int f = 0; f < kFloors; ++f) {
    const int y0 = kBottom + f * kFloorPixels;
    // Twelve of a floor's 13 rows are drawn; the last keeps the card's colour as a line between
    // floors. The top floor covers rows 75 to 86 of the 96.
    for (int y = y0; y < y0 + kFloorPixels - 1; ++y)
      for (int x = kLeft; x < kRight; ++x) {
        const float u = static_cast<float>(x - kLeft) / static_cast<float>(kRight - kLeft);
        const float v = static_cast<float>(y - y0) / static_cast<float>(kFloorPixels - 1);
        Color c;
        if (f % 2 == 0) {
          c = sample(*d.sides, u, v);
        } else {
          const float third = u * 3 - std::floor(u * 3);
          // A block end is 20 pixels wide, so third moves in steps of 0.05 and just its first
          // column is a gap.
          const bool gap = third < 0.04f || third > 0.96f;
          c = gap ? Color::hex(0x8a7a70) : sample(*d.endGrain, third, v);
        }
        t->setPixel(x, y, c);
      }
  }
  t->apply();
  return t;
}

// The order matters: previewOf reads the finished sides and endGrain materials, and name is moved
// away only after the three material names are made from it.
TowerDesign design(std::string name, tp::TexturePtr ends, tp::TexturePtr tops, tp::TexturePtr sides) {
  TowerDesign d;
  d.endGrain = textured(name + " F1", withSeams(std::move(ends)));
  d.topBottom = textured(name + " F2", withSeams(std::move(tops)));
  d.sides = textured(name + " F3", withSeams(std::move(sides)));
  d.name = std::move(name);
  d.preview = previewOf(d);
  return d;
}

}  // namespace

std::vector<TowerDesign> makeTowerDesigns() {
  const Color honey = Color::hex(0xf0d2a0), honeyDark = Color::hex(0xc4935a);
  const Color walnut = Color::hex(0x7a4e2e), walnutDark = Color::hex(0x452815);
  std::vector<TowerDesign> out;
  // Arguments go ends, tops, sides. A design's place in this list is its index, and
  // kTowerDesignCount in the header has to be changed by hand along with it.
  out.push_back(design("Natural wood", endGrain(honey, honeyDark, 1), longGrain(honey, honeyDark, 2),
                       longGrain(honey, honeyDark, 3)));
  out.push_back(design("Painted pastel", painted(Color::hex(0xa8e6cf), 4), painted(Color::hex(0xffd3b6), 5),
                       painted(Color::hex(0xdcc6f5), 6)));
  out.push_back(design("Dark wood", endGrain(walnut, walnutDark, 7), longGrain(walnut, walnutDark, 8),
                       longGrain(walnut, walnutDark, 9)));
  out.push_back(design("Candy stripes", painted(Color::hex(0xfff1b8), 10),
                       stripes(Color::hex(0xffb3c7), Color::hex(0xfffaf3), 4),
                       stripes(Color::hex(0xa9d6f5), Color::hex(0xfffaf3), 4)));
  return out;
}
