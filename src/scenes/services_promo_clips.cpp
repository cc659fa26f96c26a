/*
 * Computes the frames of two clips from the frame number alone. Each paint function first covers
 * the whole texture with a gradient and then derives every position from `frame`, so frames can be
 * drawn in any order. The maze follows one road: alongRoad() turns a distance into the ball's
 * place, and onRoad() tells floor from wall. The tower runs on three ramps over the clip's length,
 * for the slide, the fade and the new block.
 */
#include "scenes/services_promo_clips.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenes/services_paint.h"

namespace {

namespace paint = services_paint;
using tp::Color;
using tp::Texture;
using tp::Vec2;

constexpr float kFrameRate = 20;

// ---- maze -------------------------------------------------------------------------

constexpr int kMazeCells = 8;
constexpr int kMazeFrames = 72;

// The ball's road, corner to corner, on a grid of kMazeCells with walls around.
const std::vector<Vec2>& mazeRoad() {
  // Neighbouring corners must share an x or a y, because onRoad() fills the box between them, and
  // must differ, because alongRoad() divides by the leg's length. Coordinates from 1 to 6 leave
  // the outer ring of the grid as wall.
  static const std::vector<Vec2> road = {{1, 1}, {6, 1}, {6, 3}, {1, 3}, {1, 5}, {6, 5}, {6, 6}, {2, 6}};
  return road;
}

float roadLength() {
  float length = 0;
  const auto& r = mazeRoad();
  // The legs are 5, 2, 5, 2, 5, 1 and 4 cells, 24 in all.
  for (std::size_t i = 1; i < r.size(); ++i) length += (r[i] - r[i - 1]).length();
  return length;
}

Vec2 alongRoad(float distance) {
  const auto& r = mazeRoad();
  for (std::size_t i = 1; i < r.size(); ++i) {
    const float leg = (r[i] - r[i - 1]).length();
    // Legs already passed have been taken off the distance: 6 uses up the first leg of 5 and goes
    // 1 cell up the second, to (6, 2). A distance beyond the road ends at its last corner.
    if (distance <= leg) return r[i - 1] + (r[i] - r[i - 1]) * (distance / leg);
    distance -= leg;
  }
  return r.back();
}

bool onRoad(int x, int y) {
  const auto& r = mazeRoad();
  for (std::size_t i = 1; i < r.size(); ++i) {
    const Vec2 a = r[i - 1], b = r[i];
    if (x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y))
      return true;
  }
  return false;
}

void paintMaze(int frame, Texture& t) {
  const Color cellColours[] = {Color::hex(0xf7a8c4), Color::hex(0xffc8a8), Color::hex(0xfbe7a1),
                               Color::hex(0x9fe3c9), Color::hex(0xa9d6f5), Color::hex(0xc9b8f5)};
  paint::verticalGradient(t, Color::hex(0xd9f2e6), Color::hex(0xf3ecff));
  const float cell = std::min(t.width(), t.height()) / static_cast<float>(kMazeCells);
  // The ball covers the road in the first four fifths of the clip, then rests.
  const float travelled = std::min(1.0f, frame / (kMazeFrames * 0.8f)) * roadLength();
  // At frame 36 the share is 36 / 57.6 = 0.625, so the ball has gone 15 of 24 cells and is at (2,
  // 5).
  const Vec2 ball = alongRoad(travelled);
  std::vector<bool> crossed(kMazeCells * kMazeCells, false);
  // The crossed cells are worked out afresh from the start of the road for each frame.
  // Quarter-cell steps, rounded to the nearest cell, skip none, and a cell takes its colour as the
  // ball's centre reaches its border.
  for (float d = 0; d <= travelled; d += 0.25f) {
    const Vec2 p = alongRoad(d);
    crossed[static_cast<std::size_t>(std::lround(p.y) * kMazeCells + std::lround(p.x))] = true;
  }
  for (int y = 0; y < kMazeCells; ++y) {
    for (int x = 0; x < kMazeCells; ++x) {
      const float x0 = x * cell + 1, y0 = y * cell + 1, x1 = (x + 1) * cell - 1, y1 = (y + 1) * cell - 1;
      if (!onRoad(x, y)) {
        paint::roundedRect(t, x0, y0, x1, y1, cell * 0.25f, Color::hex(0xb9a4f0));
      } else if (crossed[static_cast<std::size_t>(y * kMazeCells + x)]) {
        paint::roundedRect(t, x0 + 1, y0 + 1, x1 - 1, y1 - 1, cell * 0.2f, cellColours[(x + y) % 6]);
      } else {
        paint::roundedRect(t, x0 + 1, y0 + 1, x1 - 1, y1 - 1, cell * 0.2f, Color::hex(0xfffaf3));
      }
    }
  }
  // Whole grid coordinates stand for cell middles, hence the half cell added before scaling to
  // pixels.
  const Vec2 centre{(ball.x + 0.5f) * cell, (ball.y + 0.5f) * cell};
  paint::circle(t, centre + Vec2{1, -1.5f}, cell * 0.36f, Color(0.2f, 0.16f, 0.3f, 0.25f));
  paint::circle(t, centre, cell * 0.36f, Color::hex(0xff7aa8));
  paint::circle(t, centre + Vec2{-cell * 0.1f, cell * 0.12f}, cell * 0.11f, Color(1, 1, 1, 0.8f));
}

// ---- tower ------------------------------------------------------------------------

constexpr int kTowerFrames = 80;
constexpr int kTowerFloors = 7;

Color wood(int floor, int block) {
  const Color tones[] = {Color::hex(0xf2c894), Color::hex(0xe8b77e), Color::hex(0xf6d5a8)};
  // Blocks side by side differ in tone, and the pattern shifts by one from floor to floor.
  return tones[(floor + block) % 3];
}

void paintTower(int frame, Texture& t) {
  paint::verticalGradient(t, Color::hex(0xfbe3d6), Color::hex(0xc9dcf7));
  const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
  const float unit = w / 9;               // block pitch
  const float floorH = unit * 0.62f;
  const float baseY = h * 0.12f, left = w * 0.5f - unit * 1.5f;
  paint::roundedRect(t, left - unit * 0.6f, baseY - floorH * 0.8f, left + unit * 3.6f, baseY, 3, Color::hex(0xe7dcf5));

  // The block pulled: floor 2's middle block slides right, turns green once free, fades.
  const float phase = static_cast<float>(frame) / kTowerFrames;
  // Slide runs from 0.1 to 0.5 of the clip, fade from 0.55 to 0.7 and the new block from 0.7 to
  // 0.9, so none overlaps the next. At frame 24 the phase is 0.3 and slide is 0.5, which moves the
  // block 1.7 units.
  const float slide = std::clamp((phase - 0.1f) / 0.4f, 0.0f, 1.0f);
  const float fade = std::clamp((phase - 0.55f) / 0.15f, 0.0f, 1.0f);
  const float topDrop = std::clamp((phase - 0.7f) / 0.2f, 0.0f, 1.0f);

  for (int f = 0; f < kTowerFloors; ++f) {
    const float y0 = baseY + f * floorH, y1 = y0 + floorH - 1;
    if (f % 2 == 0) {  // blocks seen end-on: three side by side
      for (int b = 0; b < 3; ++b) {
        float x0 = left + b * unit + 1, x1 = x0 + unit - 2;
        Color c = wood(f, b);
        if (f == 2 && b == 1) {
          const float dx = slide * unit * 3.4f;
          x0 += dx;
          x1 += dx;
          // At 0.75 the block has moved 2.55 units. It needs 2 to clear the tower's right side, so
          // it turns green only once it is out.
          if (slide >= 0.75f) c = Color::hex(0x9fe3c9);
          c.a = 1 - fade;
        }
        paint::roundedRect(t, x0, y0, x1, y1, 3, c);
      }
    } else {  // one long block seen from the side
      paint::roundedRect(t, left + 1, y0, left + 3 * unit - 1, y1, 3, wood(f, 0));
    }
  }
  // The new block, laid on top.
  if (topDrop > 0) {
    // Starts 2.5 floors above its place and comes to rest directly on the top floor as topDrop
    // reaches 1, growing opaque on the way.
    const float y0 = baseY + kTowerFloors * floorH + (1 - topDrop) * floorH * 2.5f;
    Color c = wood(kTowerFloors, 1);
    c.a = topDrop;
    paint::roundedRect(t, left + unit + 1, y0, left + 2 * unit - 1, y0 + floorH - 1, 3, c);
  }
}

}  // namespace

tp::VideoClipPtr mazePromoClip() {
  // Built on the first call; later calls return the same clip, which is const and so can be
  // shared.
  static const tp::VideoClipPtr clip = std::make_shared<const tp::VideoClip>("Swipe Maze", kMazeFrames, kFrameRate, paintMaze);
  return clip;
}

tp::VideoClipPtr towerPromoClip() {
  static const tp::VideoClipPtr clip =
      std::make_shared<const tp::VideoClip>("Block Tower", kTowerFrames, kFrameRate, paintTower);
  return clip;
}
