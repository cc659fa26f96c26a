#pragma once
// Small painting helpers for the pictures and clips of the app services, drawn in code
// into textures: soft-edged shapes described by signed distances (negative inside).
#include <functional>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace services_paint {

using Distance = std::function<float(tp::Vec2 p)>;
using Paint = std::function<tp::Color(tp::Vec2 p)>;

// Blends `c` over the pixel (x, y) by c's alpha times `coverage`.
void blend(tp::Texture& t, int x, int y, tp::Color c, float coverage = 1);
// Paints the pixels inside `distance` (in pixels, negative inside) within the box
// [x0, x1] x [y0, y1], each with `paint` at its centre, edges smoothed over a pixel.
void shape(tp::Texture& t, float x0, float y0, float x1, float y1, const Distance& distance, const Paint& paint);

void circle(tp::Texture& t, tp::Vec2 centre, float radius, tp::Color c);
void ellipse(tp::Texture& t, tp::Vec2 centre, tp::Vec2 radii, tp::Color c);
void roundedRect(tp::Texture& t, float x0, float y0, float x1, float y1, float radius, tp::Color c);
void triangle(tp::Texture& t, tp::Vec2 a, tp::Vec2 b, tp::Vec2 c, tp::Color colour);
// A five-pointed star of outer radius `radius`.
void star(tp::Texture& t, tp::Vec2 centre, float radius, tp::Color c);
void heart(tp::Texture& t, tp::Vec2 centre, float size, tp::Color c);
// Every pixel from `bottom` (row 0) to `top` (last row).
void verticalGradient(tp::Texture& t, tp::Color bottom, tp::Color top);

float circleDistance(tp::Vec2 p, tp::Vec2 centre, float radius);
float roundedRectDistance(tp::Vec2 p, float x0, float y0, float x1, float y1, float radius);

}  // namespace services_paint
