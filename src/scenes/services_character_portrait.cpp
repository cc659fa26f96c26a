/*
 * Draws the mascot in code, from back to front, with the skin texture showing through the legs,
 * body, neck and head. A portrait owns one picture, hands it to its target once and paints over it
 * whenever the source material shows a different texture. The check runs after each frame, so a
 * change of skin needs no call from the shop.
 */
#include "scenes/services_character_portrait.h"

#include <algorithm>
#include <cmath>

#include "scenes/services_paint.h"

namespace {

namespace paint = services_paint;
using tp::Color;
using tp::Vec2;

// Stretches the skin over the whole drawing square: in a 128-pixel drawing, x = 64 reads column 32
// of a 64-pixel skin. Clamping keeps points on or past the edge inside the texture, and no skin
// gives plain white.
Color sample(const tp::Texture* skin, Vec2 p, float size) {
  if (!skin) return Color::white();
  const int x = std::clamp(static_cast<int>(p.x / size * skin->width()), 0, skin->width() - 1);
  const int y = std::clamp(static_cast<int>(p.y / size * skin->height()), 0, skin->height() - 1);
  return skin->pixel(x, y);
}

Color shaded(Color c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

}  // namespace

void CharacterPortrait::paint(const tp::Texture* skin, tp::Texture& into) {
  into.fill(Color::clear());
  const float s = static_cast<float>(std::min(into.width(), into.height()));
  // At 256 pixels u is 2 and P(63, 56) lands on (126, 112). Sizes below need the same factor, or
  // the parts would drift apart.
  const float u = s / 128;  // the drawing is made on a 128-pixel grid
  auto P = [u](float x, float y) { return Vec2{x * u, y * u}; };
  const Color outline = Color::hex(0x6f6a86);
  const Color mane = Color::hex(0xc9b8f5), maneDeep = Color::hex(0xf7a8c4);
  auto skinned = [&](float shade) {
    // Colour depends on the place in the whole picture, not in the part, so a pattern runs on from
    // body to neck to head. The inner function copies what it uses because `shade` is gone once
    // the outer one returns.
    return [=](Vec2 p) {
      const Color c = sample(skin, p, s);
      return shaded(Color(c.r, c.g, c.b, 1), shade);
    };
  };
  // Legs behind the body, then the body, neck and head, in the skin.
  for (float x : {38.0f, 52.0f, 74.0f, 88.0f}) {
    const bool far = x == 52.0f || x == 88.0f;
    // The outline is one unit larger on each side than the skin drawn over it, which leaves a thin
    // rim. The body, neck and head do the same.
    paint::roundedRect(into, (x - 7) * u, 14 * u, (x + 7) * u, 48 * u, 6 * u, outline);
    paint::shape(into, (x - 6) * u, 15 * u, (x + 6) * u, 47 * u,
                 [=](Vec2 p) { return paint::roundedRectDistance(p, (x - 6) * u, 15 * u, (x + 6) * u, 47 * u, 5 * u); },
                 skinned(far ? 0.82f : 1.0f));
  }
  paint::ellipse(into, P(63, 56), {38 * u, 24 * u}, outline);
  paint::shape(into, 26 * u, 33 * u, 100 * u, 79 * u,
               [=](Vec2 p) {
                 // Dividing by the radii makes the length 1 on the ellipse's edge; less 1 and
                 // times the shorter radius, it becomes a rough distance in pixels, negative
                 // inside. The centre gives -23 units and the top point (63, 79) gives 0.
                 const Vec2 d{(p.x - 63 * u) / (37 * u), (p.y - 56 * u) / (23 * u)};
                 return (d.length() - 1) * 23 * u;
               },
               skinned(1));
  // Tail.
  paint::ellipse(into, P(24, 62), {9 * u, 16 * u}, maneDeep);
  paint::ellipse(into, P(21, 58), {6 * u, 11 * u}, mane);
  // Neck and head.
  paint::roundedRect(into, 80 * u, 58 * u, 100 * u, 92 * u, 9 * u, outline);
  paint::shape(into, 81 * u, 59 * u, 99 * u, 91 * u,
               [=](Vec2 p) { return paint::roundedRectDistance(p, 81 * u, 59 * u, 99 * u, 91 * u, 8 * u); }, skinned(1));
  paint::circle(into, P(96, 94), 19 * u, outline);
  paint::shape(into, 76 * u, 74 * u, 116 * u, 114 * u, [=](Vec2 p) { return paint::circleDistance(p, P(96, 94), 18 * u); },
               skinned(1));
  paint::ellipse(into, P(108, 86), {10 * u, 8 * u}, Color::hex(0xffd9e4));
  // Mane, horn, ear and the eye with its shine.
  for (int i = 0; i < 4; ++i) paint::circle(into, P(83 - i * 2.0f, 104 - i * 11.0f), (8 - i) * u, i % 2 ? mane : maneDeep);
  paint::triangle(into, P(96, 110), P(104, 108), P(106, 128), Color::hex(0xfbe7a1));
  paint::triangle(into, P(99, 111), P(103, 110), P(105, 124), Color::hex(0xe9b949));
  paint::triangle(into, P(86, 108), P(93, 111), P(86, 119), outline);
  paint::circle(into, P(101, 97), 4.2f * u, Color::hex(0x3b3650));
  paint::circle(into, P(102.4f, 98.6f), 1.5f * u, Color::white());
  into.apply();
}

void CharacterPortrait::created() {
  painted_ = std::make_shared<tp::Texture>(kSize, kSize, Color::clear());
  if (target) target->texture = painted_;
  repaint();
}

void CharacterPortrait::afterFrameTick() {
  // Textures are compared by pointer, so new pixels written into the same texture do not bring a
  // repaint.
  if (!drawn_ || (source ? source->mainTexture : nullptr) != shown_) repaint();
}

void CharacterPortrait::repaint() {
  // Holding the texture, not just its address, keeps a freed one's address from passing for the
  // same skin.
  shown_ = source ? source->mainTexture : nullptr;
  paint(shown_.get(), *painted_);
  drawn_ = true;
}
