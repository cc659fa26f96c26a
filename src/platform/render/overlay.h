#pragma once
// The 2-D layer drawn over the 3-D scene each frame: coloured or textured rounded
// rectangles and texts, in window pixels with the origin at the bottom left, drawn in
// the order they were added. The user-interface layer fills it during its draw; the
// renderer draws and clears it.
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace tp {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: bottom-left corner
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool operator==(const Rect&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct OverlayQuad {
  Rect rect;
  Color color = Color::white();
  TexturePtr texture;         // null: plain colour
  Vec4 uv{0, 0, 1, 1};        // u0, v0, u1, v1 of the texture
  float cornerRadius = 0;     // pixels; 0 is a sharp rectangle
  Color gradientTop = Color::clear();  // alpha above 0: a vertical gradient from color (bottom) to this (top)
  float rotationDeg = 0;      // about the rect's centre, counter-clockwise
  Rect clip{};                // w = 0: no clip
  float softness = 0;         // pixels of blur across the edge, for soft shadows
};

struct OverlayText {
  std::string text;           // UTF-8; '\n' breaks lines
  Rect rect;                  // the box the text is aligned in
  float size = 32;            // pixel height of a line
  Color color = Color::black();
  HAlign halign = HAlign::Center;
  VAlign valign = VAlign::Middle;
  bool bold = false;
  bool wrap = false;          // break lines to fit rect.w
  Color outline = Color::clear();  // alpha above 0: a soft outline for text over busy backgrounds
  Rect clip{};
};

// Whether the quad hides the whole screen of this size (opaque, unrotated, unclipped,
// sharp corners, its soft edge off the screen): nothing drawn under it shows.
bool hidesScreen(const OverlayQuad& q, int width, int height);

class Overlay {
 public:
  void addQuad(const OverlayQuad& q) { items_.push_back(Item{q, {}, false}); }
  void addText(const OverlayText& t) { items_.push_back(Item{OverlayQuad{}, t, true}); }
  void clear() { items_.clear(); }
  struct Item {
    OverlayQuad quad;
    OverlayText text;
    bool isText;
  };
  const std::vector<Item>& items() const { return items_; }
  // One of its quads hides the whole screen of this size.
  bool hidesScreen(int width, int height) const;

 private:
  std::vector<Item> items_;
};

}  // namespace tp
